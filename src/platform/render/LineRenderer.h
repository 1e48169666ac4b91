#pragma once

#include "platform/render/Drawable.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Mesh;

// A ribbon through a list of points, always turned towards the camera, with a width and a colour that
// run from the start to the end of the line.
class LineRenderer : public Drawable {
public:
    struct WidthKey {
        float time; // 0 at the first point, 1 at the last
        float width;
    };
    struct ColorKey {
        float time;
        Color color;
    };

    LineRenderer();
    ~LineRenderer() override;

    bool useWorldSpace = true; // else the points are local to the object
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    std::vector<WidthKey> widthCurve; // when not empty, replaces start and end width
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::vector<ColorKey> colorGradient; // when not empty, replaces start and end colour
    std::shared_ptr<Material> material;  // null: the built-in blended "Line" material

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return m_positions; }

    float WidthAt(float time) const;
    Color ColorAt(float time) const;

    void Collect(const CameraView& view, DrawCollector& out) override;

private:
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_worldPoints;
    std::vector<float> m_widths;
    std::vector<Color> m_colors;
    std::shared_ptr<Mesh> m_ribbon;
    std::shared_ptr<Material> m_defaultMaterial;
};

} // namespace Engine
