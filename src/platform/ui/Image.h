/*
 * Holds the settings of a drawn image: its sprite, how it is laid out and how much of it is
 * filled. The setters only store values, which take effect when PopulateQuads next reads them, so
 * they may be called in any order. The fill settings matter only for the Filled type, and the
 * slice settings only for Sliced.
 */
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Engine {

// A sprite (or plain colour without one) drawn whole, nine-sliced, or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Values of `fillOrigin` for each method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    // The order of this and the next two enums is the index order of the tables in SectorFor;
    // change them together.
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { m_fillMethod = method; }
    int fillOrigin() const { return m_fillOrigin; }
    // Stored unchecked, since its meaning depends on the fill method: radial fills wrap it to four
    // origins, linear ones only test for 1.
    void setFillOrigin(int origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void setFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    float fillAmount() const { return m_fillAmount; }
    // Kept within 0..1; a value that is not a number is taken as 0.
    void setFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool value) { m_preserveAspect = value; }
    bool fillCenter() const { return m_fillCenter; }
    void setFillCenter(bool value) { m_fillCenter = value; }
    // Sprite pixels per reference unit of the slice borders.
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnit; }
    // Zero, negative and not-a-number values become 1, because AddSliced divides by this.
    void setPixelsPerUnitMultiplier(float value) { m_pixelsPerUnit = value > 0 ? value : 1; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateQuads(std::vector<UIQuad>& out, float alpha) override;
    // Borrowed from the sprite, so the pointer is good only while the sprite keeps that texture.
    const Texture* mainTexture() const override { return m_sprite ? m_sprite->texture.get() : nullptr; }
    bool drawsPlainColour() const override { return !m_sprite || m_sprite->solidWhite(); }

private:
    // The area actually drawn, in local space; sliced images ignore preserveAspect and use the
    // full rectangle.
    Rect DrawingRect() const;
    Vector2 UvAt(const Rect& area, Vector2 local) const;
    void AddSliced(std::vector<UIQuad>& out, const Rect& area, const Color& color) const;
    void AddLinearFill(std::vector<UIQuad>& out, const Rect& area, const Color& color) const;
    void AddRadialFill(std::vector<UIQuad>& out, const Rect& area, const Color& color) const;

    std::shared_ptr<const Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    float m_pixelsPerUnit = 1;
};

} // namespace Engine
