#pragma once

#include "data/SavedDatas.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kestro {

// The record as the save file's JSON text: keys in declaration order, no white space.
std::string SavedDatasToJson(const SavedDatas& record);

struct SavedDatasReadResult {
    bool readable = false; // false: not JSON, not an object, or beyond the bounds
    std::string error;     // why it was not readable
    std::vector<std::string>
        rejected; // fields present with a wrong type or out of range; they keep their value
};

// Overwrites the fields named in the text; unknown keys are ignored, a rejected field keeps its value.
SavedDatasReadResult ReadSavedDatasJson(std::string_view text, SavedDatas& record);

} // namespace Kestro
