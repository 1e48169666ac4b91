#include "content/screens/Screens.h"

#include "content/UiRoot.h"
#include "platform/core/World.h"

namespace Kestro::Content {

void BuildScreens(Engine::World& world, const UiRoot& ui) {
    // One builder per screen, in the order the player meets them; each adds its screen to ui.manager.
    (void)world;
    (void)ui;
}

} // namespace Kestro::Content
