/*
 * Builds a centred line of text out of child objects, one sprite per visible glyph plus an
 * optional shadow sprite. Setters only store their value until OnStart has run; after that each
 * change rebuilds all the glyphs through Layout. OnUpdate watches the font's atlas generation and
 * rebuilds when it differs from the one last used, because the old texture coordinates no longer
 * fit.
 */
#include "platform/ui/WorldText.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/FontLibrary.h"

namespace Engine {

namespace {
constexpr const char* kGlyphName = "Glyph";
constexpr const char* kShadowName = "GlyphShadow";
constexpr float kShadowOffset = 0.08f; // of the letter height
} // namespace

void WorldText::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    if (m_started) Layout();
}

void WorldText::SetLetterHeight(float height) {
    m_letterHeight = height;
    if (m_started) Layout();
}

void WorldText::SetColor(const Color& color) {
    m_color = color;
    if (m_started) Layout();
}

void WorldText::SetShadow(const Color& color) {
    m_shadow = color;
    if (m_started) Layout();
}

void WorldText::OnStart() {
    m_started = true;
    Layout();
}

void WorldText::OnUpdate() {
    const std::shared_ptr<Font> font = FontLibrary::Of(world()).Default();
    if (font && font->atlasGeneration() != m_laidOutWith) Layout();
}

// Glyph children are recognised by name alone, so other children of the object must not use these
// two names.
void WorldText::ClearGlyphs() {
    for (Transform* child : transform().children())
        if (child->gameObject().name() == kGlyphName || child->gameObject().name() == kShadowName)
            Destroy(&child->gameObject());
}

void WorldText::Layout() {
    // Cleared before the early return, so setting an empty text removes the old glyphs.
    ClearGlyphs();
    const std::shared_ptr<Font> font = FontLibrary::Of(world()).Default();
    if (!font || m_text.empty()) return;
    // Read before the glyphs are fetched: should fetching one change the generation, the next
    // OnUpdate sees the difference and lays out again.
    m_laidOutWith = font->atlasGeneration();
    // With an ascent of 50 pixels and a letter height of 0.5, one baked pixel is 0.01 world units.
    const float toWorld = m_letterHeight / font->Ascent(kBakePixels);
    float width = 0;
    for (char c : m_text)
        width += font->Advance(static_cast<unsigned char>(c), kBakePixels);
    float pen = -width * 0.5f;
    for (char c : m_text) {
        const char32_t codepoint = static_cast<unsigned char>(c);
        Font::Glyph glyph;
        if (font->GetGlyph(codepoint, kBakePixels, glyph) && glyph.visible) {
            const Vector2 center = glyph.box.center();
            const Vector3 at{(pen + center.x) * toWorld,
                             (center.y - font->Ascent(kBakePixels) * 0.5f) * toWorld, 0};
            const Vector2 size = Vector2(glyph.box.width, glyph.box.height) * toWorld;
            // Turns two corners into a corner and a size: (0.25, 0.5, 0.375, 0.75) becomes (0.25,
            // 0.5, 0.125, 0.25).
            const Vector4 uv{glyph.uv.x, glyph.uv.y, glyph.uv.z - glyph.uv.x, glyph.uv.w - glyph.uv.y};
            if (m_shadow.a > 0) {
                const float off = m_letterHeight * kShadowOffset;
                // At a letter height of 0.5 the shadow moves 0.04 right and down, and 0.02 along
                // z.
                AddGlyph(at + Vector3(off, -off, off * 0.5f), size, uv, true);
            }
            AddGlyph(at, size, uv, false);
        }
        // Advances for invisible glyphs too, so spaces keep their width.
        pen += font->Advance(codepoint, kBakePixels);
    }
}

void WorldText::AddGlyph(const Vector3& position, const Vector2& size, const Vector4& uv, bool shadow) {
    GameObject& object = world().CreateGameObject(shadow ? kShadowName : kGlyphName, &transform());
    object.transform().setLocalPosition(position);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.texture = FontLibrary::Of(world()).Default()->atlas();
    sprite.uvRect = uv;
    sprite.size = size;
    sprite.color = shadow ? m_shadow : m_color;
}

} // namespace Engine
