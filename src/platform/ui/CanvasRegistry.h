#pragma once

#include "platform/core/Event.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIOcclusion.h"

#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class LayoutGroup;
class OverlayDrawList;
class RectTransform;
class Renderer;
class World;

// One drawable graphic with what its groups and masks say about it.
struct UIElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // the root canvas
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;   // screen pixels, meaningful when `clipped`
    Rect bounds; // screen-space bounds of the graphic's rectangle, for a quick rejection
};

// The enabled root canvases and layout groups of a world. It keeps canvases fitted to the screen,
// brings layouts up to date, and lists graphics in drawing order for the event system and, as the
// renderer's first UI source, for the screen.
class CanvasRegistry : public Subsystem {
public:
    explicit CanvasRegistry(World& world);
    ~CanvasRegistry() override;
    static CanvasRegistry& Of(World& world);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void MarkOrderDirty() { m_orderDirty = true; }

    // Root canvases in drawing order: sort order, then the order they were enabled.
    const std::vector<Canvas*>& canvases();
    // Rebuilds the layout groups whose inputs changed, outermost first.
    void UpdateLayout();
    // Every active, enabled graphic under the root canvases, bottom first (layouts updated first).
    const std::vector<UIElement>& CollectElements();
    // The quads of every visible graphic in drawing order.
    void BuildDrawList(UIDrawList& out);

    // At the render phase, after every hook of the frame: layouts are final before anything is drawn.
    void Run(FramePhase phase) override;

private:
    void Collect(RectTransform& rect, Canvas& canvas, CanvasGroup::State group, bool clipped, Rect clip);
    // The visible quads, in screen pixels; an opaque one over the whole screen hides what lies under it.
    void AddToOverlay(OverlayDrawList& list);

    World& m_world;
    Renderer& m_renderer;
    int m_uiSource = 0;
    UIDrawList m_drawList; // this frame's, kept for its storage
    UIOcclusion m_occlusion;
    Subscription m_resizeSubscription;
    std::vector<Canvas*> m_canvases;
    std::vector<LayoutGroup*> m_layoutGroups;
    std::vector<UIElement> m_elements;
    struct OrderedGroup {
        int depth;
        std::size_t registered;
        LayoutGroup* group;
    };
    std::vector<OrderedGroup> m_orderedGroups; // this frame's, kept for their storage
    bool m_orderDirty = false;
    bool m_updatingLayout = false;
};

} // namespace Engine
