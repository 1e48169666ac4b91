/*
 * Turns a list of points into a camera-facing ribbon. Collect converts the points to world space,
 * samples width and colour for each, culls the whole line by its bounds, and only then has
 * DynamicGeometry build the mesh. The ribbon depends on the eye position, so it is rebuilt for
 * each camera that sees it.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DynamicGeometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <algorithm>

namespace Engine {

namespace {
// Piecewise linear through keys sorted by time; flat before the first and after the last.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value Key::*field, Lerp lerp) {
    // Needs at least one key; WidthAt and ColorAt handle empty lists before calling.
    if (time <= keys.front().time) return keys.front().*field;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Finds the first key at or after the time. Of two keys sharing a time, the earlier holds
        // at that moment and the later just after it, which makes a step.
        if (time > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        // Between keys at 0.2 and 0.6, a time of 0.3 gives t = 0.25.
        const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.f;
        return lerp(keys[i - 1].*field, keys[i].*field, t);
    }
    return keys.back().*field;
}
} // namespace

LineRenderer::LineRenderer()
    : m_ribbon(std::make_shared<Mesh>("LineRibbon")), m_defaultMaterial(std::make_shared<Material>("Line")) {
    m_defaultMaterial->transparent = true;
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) {
    m_positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // Never grows the line: SetPositionCount has to make room first, and an index outside the
    // range is ignored.
    if (index >= 0 && index < positionCount()) m_positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_positions[static_cast<std::size_t>(index)] : Vector3(0);
}

float LineRenderer::WidthAt(float time) const {
    // The start and end values count only while there are no keys; ColorAt follows the same rule.
    if (widthCurve.empty()) return Mathf::Lerp(startWidth, endWidth, time);
    return Sample(widthCurve, time, &WidthKey::width,
                  [](float a, float b, float t) { return Mathf::Lerp(a, b, t); });
}

Color LineRenderer::ColorAt(float time) const {
    if (colorGradient.empty()) return Color::Lerp(startColor, endColor, time);
    return Sample(colorGradient, time, &ColorKey::color,
                  [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

void LineRenderer::Collect(const CameraView& view, DrawCollector& out) {
    const std::size_t n = m_positions.size();
    // A single point has no direction, and the division by n - 1 below needs at least two.
    if (n < 2) return;
    m_worldPoints.resize(n);
    m_widths.resize(n);
    m_colors.resize(n);
    const Matrix4& toWorld = transform().localToWorldMatrix();
    Bounds bounds;
    for (std::size_t i = 0; i < n; ++i) {
        m_worldPoints[i] = useWorldSpace ? m_positions[i] : Vector3(toWorld * Vector4(m_positions[i], 1));
        // Time follows the point's index, not the distance: the middle one of three points is at
        // 0.5 however they are spaced.
        const float time = static_cast<float>(i) / (n - 1);
        m_widths[i] = WidthAt(time);
        m_colors[i] = ColorAt(time);
        // Starts the box at the first point, so that the world origin is not drawn into it.
        if (i == 0) bounds = {m_worldPoints[0], Vector3(0)};
        bounds.Encapsulate(m_worldPoints[i]);
    }
    const float widest = *std::max_element(m_widths.begin(), m_widths.end());
    // The ribbon reaches half its width to either side, so the full width covers it whichever way
    // it turns.
    bounds.extents += Vector3(widest);
    if (!view.SeesBounds(bounds)) return;

    DynamicGeometry::Clear(*m_ribbon);
    DynamicGeometry::BuildRibbon(*m_ribbon, m_worldPoints, m_widths, m_colors, view.position, loop);
    m_ribbon->MarkChanged();
    // The whole line is sorted among blended items by one point, the centre of its bounds.
    out.Add(StreamedItem(m_ribbon, material ? material.get() : m_defaultMaterial.get()), bounds.center);
}

} // namespace Engine
