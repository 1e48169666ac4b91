#pragma once

#include "core/UnlockableContentTypes.h"
#include "platform/core/Math.h"

#include <string>

namespace Kestro {

// One unlockable item. Its icon and model are identifiers that the content code resolves.
struct UnlockableContent {
    std::string id;
    UnlockableContentType unlockableContentType = UnlockableContentType::TYPE1; // copied from the category
    ClaimType claimType = ClaimType::Shop;
    std::string icon;
    std::string contentToLoad;
    Engine::Color color = Engine::Color::White(); // the tint the procedural model and icon are drawn with
};

} // namespace Kestro
