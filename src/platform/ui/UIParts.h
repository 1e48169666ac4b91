#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Text;

// The UI components of one object, found once per change of its component list: the per-frame walks
// of layout, hit testing and drawing then need no type lookups.
struct UIParts {
    std::vector<Graphic*> graphics;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    LayoutElement* layoutElement = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace Engine
