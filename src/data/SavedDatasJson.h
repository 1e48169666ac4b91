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
    // Fields not taken as they were: a wrong type or out of range keeps the record's value; a name
    // over the bound is cut; a key given twice keeps its last value. An entry of the item ownership is named
    // by its path
    // ("unlockableContentDataList[1].unlockedContentList[2]") and only it is dropped.
    std::vector<std::string> rejected;
    // Keys this version does not know, as a newer one may write them; the record ignores them.
    std::vector<std::string> unknown;
};

// Overwrites the fields named in the text; unknown keys are ignored, a rejected field keeps its value.
SavedDatasReadResult ReadSavedDatasJson(std::string_view text, SavedDatas& record);

} // namespace Kestro
