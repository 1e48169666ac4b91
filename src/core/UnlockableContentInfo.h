#pragma once

#include "core/UnlockableContent.h"

#include <string>
#include <vector>

namespace Kestro {

// One category of unlockable items, shown as one shop tab; an item is identified by its index here.
struct UnlockableContentInfo {
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1;
    UnlockableContentInstantiationType unlockableContentInstantiationType =
        UnlockableContentInstantiationType::ON_CHARACTER;
    int firstBuyPrice = 0;
    int classicBuyPrice = 0;
    std::string tabIcon;
    std::vector<UnlockableContent> unlockableContentArray;

    // Gives every item the category's type, as the catalogue requires.
    void CopyTypeToItems() {
        for (UnlockableContent& item : unlockableContentArray)
            item.unlockableContentType = unlockableContentType;
    }
};

} // namespace Kestro
