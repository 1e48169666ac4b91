#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIDrawList.h"

#include <array>

namespace Engine {

class Canvas;
class RectTransform;
class Texture;

// Something a canvas draws, and that can take touches when `raycastTarget` is set.
class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void setAlpha(float alpha) { m_color.a = alpha; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool value) { m_raycastTarget = value; }
    // A multiplier set by controls (pressed, disabled...) on top of `color`, which stays the caller's.
    const Color& stateTint() const { return m_stateTint; }
    void setStateTint(const Color& tint) { m_stateTint = tint; }

    RectTransform& rectTransform() const;
    // The root canvas this graphic is drawn by; null outside any canvas.
    Canvas* canvas() const;

    // True when the screen point falls on the graphic (masks and groups are the event system's).
    virtual bool Raycast(Vector2 screenPoint) const;
    // Appends the screen-space quads that draw this graphic; `alpha` is the product of the groups above.
    virtual void PopulateQuads(std::vector<UIQuad>& out, float alpha) = 0;
    virtual const Texture* mainTexture() const { return nullptr; }
    // True when every pixel of its quads is its colour alone: no texture, or one of solid white.
    virtual bool drawsPlainColour() const { return !mainTexture(); }

    void OnCreate() override;

protected:
    Color TintedColor(float alpha) const {
        return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
                m_color.a * m_stateTint.a * alpha};
    }
    // Local positions and texture coordinates of the four corners (bottom-left, top-left, top-right,
    // bottom-right).
    void AddQuad(std::vector<UIQuad>& out, const std::array<Vector2, 4>& local,
                 const std::array<Vector2, 4>& uv, const Color& color) const;
    void AddRect(std::vector<UIQuad>& out, Vector2 localMin, Vector2 localMax, Vector2 uvMin, Vector2 uvMax,
                 const Color& color) const;

private:
    Color m_color = Color::White();
    Color m_stateTint = Color::White();
    bool m_raycastTarget = true;
    mutable RectTransform* m_rect = nullptr;
};

} // namespace Engine
