#pragma once

#include "core/UnlockableContentTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

#include <string>

namespace Kestro {

// One unlockable item. Its icon and model are identifiers that the content code resolves.
struct UnlockableContent {
    std::string id;
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1; // copied from the category
    ClaimType claimType = ClaimType::Shop;
    std::string icon;
    std::string contentToLoad;
    // What `contentToLoad` names, built by the content code: instantiated to show or wear the item.
    Engine::Prefab contentTemplate;
    Engine::Color color = Engine::Color::White(); // the tint the procedural model and icon are drawn with
};

} // namespace Kestro
