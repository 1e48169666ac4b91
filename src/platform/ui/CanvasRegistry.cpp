/*
 * Turns the registered canvases of a world into quads for the renderer's overlay. The renderer
 * calls back into AddToOverlay, which collects elements from the canvas trees, has their graphics
 * emit quads, merges stacked dims and passes on what stays visible. Collecting updates the layouts
 * first, so drawing and other callers read rectangles that are up to date. The element and draw
 * lists are members refilled on each use, so a returned reference shows new contents after the
 * next call.
 */
#include "platform/ui/CanvasRegistry.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StackedDims.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Counts the parents above: 0 for a root, 2 for its grandchild.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// A plain quad of full opacity over the whole screen hides everything drawn before it.
bool CoversTheScreen(const UIQuad& quad, const UIDrawCommand& command, int width, int height) {
    if (!command.graphic->drawsPlainColour() || command.clipped || !quad.fullAlpha()) return false;
    const auto& v = quad.vertices;
    constexpr float kSlack = 0.25f; // of a pixel: every pixel centre is still inside
    // For an upright quad two opposite corners settle the matter. On a screen 1080 pixels wide, a
    // quad from 0.25 to 1079.75 passes, as the outermost pixel centres lie at 0.5 and 1079.5.
    return quad.upright() && v[0].position.x <= kSlack && v[0].position.y <= kSlack &&
           v[2].position.x >= width - kSlack && v[2].position.y >= height - kSlack;
}

// One corner with some alpha is enough to show, since colours blend across the quad.
bool Invisible(const UIQuad& quad) {
    for (const UIVertex& corner : quad.vertices)
        if (corner.color.a > 0) return false;
    return true;
}

// The quad the picture starts from: the last that covers the screen, or the first.
std::uint32_t LastCover(const UIDrawList& list, int width, int height) {
    std::uint32_t last = 0;
    for (const UIDrawCommand& command : list.commands)
        for (std::uint32_t q = command.firstQuad; q < command.firstQuad + command.quadCount; ++q)
            if (CoversTheScreen(list.quads[q], command, width, height)) last = q;
    return last;
}

// The whole pixels that cover a clip rectangle.
ClipRect PixelClip(const UIDrawCommand& command) {
    if (!command.clipped) return {};
    // Rounds outwards so that partly covered pixels stay: x 10.3 with width 5.4 gives 10 to 16, a
    // width of 6. The floor matters for negative values, where -0.5 must become -1 and a bare cast
    // would give 0.
    const int x0 = static_cast<int>(std::floor(command.clip.x));
    const int y0 = static_cast<int>(std::floor(command.clip.y));
    const int x1 = static_cast<int>(std::ceil(command.clip.x + command.clip.width));
    const int y1 = static_cast<int>(std::ceil(command.clip.y + command.clip.height));
    return {x0, y0, x1 - x0, y1 - y0, true};
}
} // namespace

// m_uiSource is initialised through m_renderer, so m_renderer has to stay declared before it in
// the class.
CanvasRegistry::CanvasRegistry(World& world)
    : m_world(world), m_renderer(world.Service<Renderer>()),
      m_uiSource(m_renderer.AddUISource([this](OverlayDrawList& list) { AddToOverlay(list); })) {
    m_resizeSubscription = world.onScreenResized.Add([this](int width, int height) {
        // This walks m_canvases directly, so ApplyScreenSize must not register or unregister a
        // canvas.
        for (Canvas* canvas : m_canvases)
            canvas->ApplyScreenSize(width, height);
    });
}

// The renderer was made before the registry, so it is still there when the registry goes.
CanvasRegistry::~CanvasRegistry() {
    // The source's callback holds `this`, so it has to be withdrawn before the registry is gone.
    m_renderer.RemoveUISource(m_uiSource);
}

CanvasRegistry& CanvasRegistry::Of(World& world) {
    return world.Service<CanvasRegistry>();
}

// A canvas already listed keeps its place, and the order is not marked dirty.
void CanvasRegistry::Register(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) != m_canvases.end()) return;
    m_canvases.push_back(&canvas);
    m_orderDirty = true;
}

void CanvasRegistry::Unregister(Canvas& canvas) {
    // Erasing keeps the others in order, so no new sort is needed.
    std::erase(m_canvases, &canvas);
}

// There is no dirty flag for groups, since UpdateLayout sorts them afresh on each call; their
// place in this list just breaks ties.
void CanvasRegistry::Register(LayoutGroup& group) {
    if (std::find(m_layoutGroups.begin(), m_layoutGroups.end(), &group) == m_layoutGroups.end())
        m_layoutGroups.push_back(&group);
}

void CanvasRegistry::Unregister(LayoutGroup& group) {
    std::erase(m_layoutGroups, &group);
}

const std::vector<Canvas*>& CanvasRegistry::canvases() {
    if (m_orderDirty) {
        // A stable sort keeps equal sort orders in their present order: A with 0, B with 5 and C
        // with 0 become A, C, B.
        std::stable_sort(m_canvases.begin(), m_canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
        m_orderDirty = false;
    }
    return m_canvases;
}

void CanvasRegistry::Run(FramePhase phase) {
    if (phase == FramePhase::Render) UpdateLayout();
}

void CanvasRegistry::UpdateLayout() {
    if (m_layoutGroups.empty()) return;
    // Outer groups size the inner ones, so they go first; a rebuild may dirty a nested group.
    // The list keeps its storage between frames; a layout asked for during a rebuild gets its own.
    std::vector<OrderedGroup> nested;
    // Refilling m_orderedGroups in a nested call would invalidate the loop of the outer call that
    // is still walking it.
    std::vector<OrderedGroup>& ordered = m_updatingLayout ? nested : m_orderedGroups;
    ordered.clear();
    for (std::size_t i = 0; i < m_layoutGroups.size(); ++i)
        ordered.push_back({Depth(m_layoutGroups[i]->transform()), i, m_layoutGroups[i]});
    // std::sort is not stable, so the registration index decides between equal depths and keeps
    // the order repeatable.
    std::sort(ordered.begin(), ordered.end(), [](const OrderedGroup& a, const OrderedGroup& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.registered < b.registered;
    });
    // The flag is cleared by the outermost call alone. If a nested call cleared it, the next
    // nested one would take the shared list while the outer loop still uses it.
    const bool outermost = !m_updatingLayout;
    m_updatingLayout = true;
    // Activity is checked when a group's turn comes, so one switched off by an earlier rebuild is
    // skipped.
    for (const OrderedGroup& entry : ordered)
        if (entry.group->isActiveAndEnabled()) entry.group->RebuildIfChanged();
    if (outermost) m_updatingLayout = false;
}

const std::vector<UIElement>& CanvasRegistry::CollectElements() {
    UpdateLayout();
    m_elements.clear();
    for (Canvas* canvas : canvases())
        // A canvas inside another is drawn as part of it.
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            Collect(canvas->rectTransform(), *canvas, {}, false, {});
    return m_elements;
}

// Group and clip travel by value, so what a rectangle adds reaches its children but not its
// siblings. A rectangle's own graphics are listed before its children, which puts them underneath.
// Elements below a nested canvas still carry the root canvas passed in here.
void CanvasRegistry::Collect(RectTransform& rect, Canvas& canvas, CanvasGroup::State group, bool clipped,
                             Rect clip) {
    const UIParts& parts = rect.parts();
    // A group of alpha 0.5 inside another of 0.5 gives 0.25, unless the inner one ignores its
    // parents and keeps 0.5.
    if (parts.group && parts.group->enabled()) group = parts.group->Combine(group);
    // The clip is set before the graphics are listed, so a mask also clips the graphics on its own
    // rectangle. Nested masks can only narrow it.
    if (parts.mask && parts.mask->enabled()) {
        clip = clipped ? clip.Intersect(parts.mask->clipRect()) : parts.mask->clipRect();
        clipped = true;
    }
    bool haveBounds = false;
    Rect bounds;
    for (Graphic* graphic : parts.graphics) {
        if (!graphic->enabled()) continue;
        if (!haveBounds) {
            bounds = rect.worldRect();
            haveBounds = true;
        }
        m_elements.push_back({graphic, &canvas, group, clipped, clip, bounds});
    }
    // An inactive child ends the walk there, leaving out its whole subtree.
    for (RectTransform* child : rect.childRects())
        if (child->gameObject().activeInHierarchy()) Collect(*child, canvas, group, clipped, clip);
}

void CanvasRegistry::BuildDrawList(UIDrawList& out) {
    out.Clear();
    // Done before any graphic emits quads, so the whole list is populated after the reset.
    if (auto* fonts = m_world.FindService<FontLibrary>()) fonts->ResetFullAtlases();
    for (const UIElement& element : CollectElements()) {
        // These elements give no quads but stay in the collected list for its other readers.
        if (element.group.alpha <= 0 ||
            (element.clipped && (element.clip.width <= 0 || element.clip.height <= 0)))
            continue;
        // Graphics append to one shared array, so the count is its growth: 12 quads before and 15
        // after give first 12 and count 3.
        const auto first = static_cast<std::uint32_t>(out.quads.size());
        element.graphic->PopulateQuads(out.quads, element.group.alpha);
        const auto count = static_cast<std::uint32_t>(out.quads.size()) - first;
        if (count == 0) continue;
        out.commands.push_back({element.graphic, element.graphic->mainTexture(), element.clip,
                                element.clipped, element.canvas->sortOrder(), first, count});
    }
}

void CanvasRegistry::AddToOverlay(OverlayDrawList& list) {
    BuildDrawList(m_drawList);
    const int width = m_world.screenWidth(), height = m_world.screenHeight();
    const std::uint32_t start = LastCover(m_drawList, width, height);
    // Merging comes before the occlusion pass, so that pass sees the quads as they will be drawn.
    // `start` and the commands' ranges still serve as indices into the list afterwards.
    StackedDims::Merge(m_drawList, start, width, height);
    m_occlusion.Find(m_drawList, start);
    // With `start` at 7, a command holding quads 0 to 4 adds nothing, and one holding 5 to 9
    // begins at 7.
    for (const UIDrawCommand& command : m_drawList.commands) {
        const ClipRect clip = PixelClip(command);
        const bool plain = command.graphic->drawsPlainColour();
        // What lies under the last cover is cleared by it, so it is neither cut nor added.
        for (std::uint32_t q = std::max(command.firstQuad, start); q < command.firstQuad + command.quadCount;
             ++q) {
            const UIQuad& quad = m_drawList.quads[q];
            if (Invisible(quad)) continue; // a touch blocker, a faded-out cover: nothing to blend
            // This precedes AddQuad because the cover itself still has to be drawn.
            if (CoversTheScreen(quad, command, width, height)) list.CoverTheScreen();
            for (const UIQuad& part : m_occlusion.VisibleParts(m_drawList, q)) {
                const auto& v = part.vertices;
                const OverlayVertex corners[4] = {{v[0].position, v[0].uv, v[0].color, v[0].lift},
                                                  {v[1].position, v[1].uv, v[1].color, v[1].lift},
                                                  {v[2].position, v[2].uv, v[2].color, v[2].lift},
                                                  {v[3].position, v[3].uv, v[3].color, v[3].lift}};
                // Opacity is claimed for untextured parts only: a texture may hold transparent
                // texels that the corner alphas do not show.
                const bool untextured = plain || part.solid;
                list.AddQuad(corners, untextured ? nullptr : command.texture, clip,
                             untextured && part.fullAlpha());
            }
        }
    }
}

} // namespace Engine
