#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>

namespace Engine {

class SpriteRenderer;

// One line of text standing in the world, in its object's x-y plane and centred on it: a sprite per glyph
// from the default font's atlas, laid out again whenever the atlas starts afresh.
class WorldText : public Component {
public:
    static constexpr int kBakePixels = 64;

    void SetText(std::string text);
    const std::string& text() const { return m_text; }
    // The height of a capital letter, in world units before the object's scale.
    void SetLetterHeight(float height);
    void SetColor(const Color& color);
    // A copy of the text set off down and right behind it, so it reads on light and dark ground alike.
    void SetShadow(const Color& color);

    void OnStart() override;
    void OnUpdate() override;

private:
    void Layout();
    void ClearGlyphs();
    void AddGlyph(const Vector3& position, const Vector2& size, const Vector4& uv, bool shadow);

    std::string m_text;
    float m_letterHeight = 0.5f;
    Color m_color = Color::White();
    Color m_shadow = Color::Clear();
    std::uint64_t m_laidOutWith = 0; // the atlas generation the glyphs point into
    bool m_started = false;
};

} // namespace Engine
