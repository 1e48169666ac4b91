#include "content/MainScene.h"

namespace Kestro::Content {

void BuildMainScene(Engine::World&) {}

} // namespace Kestro::Content
