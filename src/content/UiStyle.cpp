/*
 * Draws the interface's shared sprites into one atlas and builds screen parts from them. The
 * constructor fills the atlas from signed-distance functions, which a common painter turns into
 * white, tintable pixels. The factory methods then stack on each other: AddElement makes a sized
 * child, AddImage gives it a sprite and a tint, AddPicture turns its touches off, and AddButton
 * combines a background with an icon and a label. AddElement and AddLabel need no atlas and are
 * static; the others look sprites up by name, so the name must have been added first.
 */
#include "content/UiStyle.h"

#include "content/art/RewardArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kestro::Content {

namespace {

// The distance functions below measure in these pixels, not in the size handed to the painter. A
// sprite painted with them must therefore be added at exactly this size.
constexpr int kIconSize = 96;
// Room for the shared shapes, the reward art and every catalogue item's icon.
constexpr int kAtlasSide = 1024;
constexpr float kOutlineWidth = 3;
constexpr float kShadowDrop = 5;

// Paints a white shape from its signed distance in pixels (negative inside), smooth at the edge.
template <class Distance> Engine::SpriteAtlas::Painter Shape(Distance distance) {
    // The painter keeps its own copy of `distance`, so it stays usable after Shape returns. It
    // writes at x0, y0, the sprite's corner inside the atlas texture.
    return [distance](Engine::Texture& texture, int x0, int y0, int w, int h) {
        const Engine::Vector2 centre(w * 0.5f, h * 0.5f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples the middle of the pixel, hence the added half, relative to the sprite's
                // centre.
                const float d = distance(Engine::Vector2(x + 0.5f, y + 0.5f) - centre);
                // Alpha fades over one pixel across the edge: distance -0.5 gives 1, 0 gives 0.5
                // and 0.5 gives 0. The colour is white throughout, so an image's tint shows
                // unchanged.
                texture.SetPixel(x0 + x, y0 + y,
                                 Engine::Color::White().WithAlpha(std::clamp(0.5f - d, 0.f, 1.f)));
            }
    };
}

// A gem seen from the front: a flat-topped diamond.
float GemDistance(Engine::Vector2 p) {
    const float s = kIconSize * 0.4f;
    // Folding x to its absolute value makes the shape symmetric, so just the right half has to be
    // described.
    const Engine::Vector2 q(std::abs(p.x), p.y);
    // The crown, above 0.35 of s. With s = 38.4 its flat top is at y = 21.1, and its sides slope
    // in by one pixel for each pixel of height.
    if (q.y > s * 0.35f) return std::max(q.y - s * 0.55f, q.x - s * 0.75f + (q.y - s * 0.35f));
    // The lower part, a straight slope down to a point. On the axis it reaches zero at y = -0.61
    // s, about 23 pixels below the centre.
    return (q.x * 0.9f + (s * 0.35f - q.y) * 0.75f) - s * 0.72f;
}

// A gear: a disc with eight teeth and a hole.
float GearDistance(Engine::Vector2 p) {
    const float r = kIconSize * 0.3f;
    const float angle = std::atan2(p.y, p.x);
    // cos(8 * angle) peaks eight times per turn, and each peak above 0.3 adds 9.6 pixels to the
    // radius. The body ends at 28.8 pixels and the teeth at 38.4.
    const float teeth = std::cos(angle * 8) > 0.3f ? kIconSize * 0.1f : 0;
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    // The maximum with the second term cuts out the hole: within 11.5 pixels of the centre it is
    // positive, which means outside.
    return std::max(length - r - teeth, kIconSize * 0.12f - length);
}

// A ring open on one side, to be turned as a spinner.
float SpinnerDistance(Engine::Vector2 p) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y);
    // A band around radius 36.5, 5.8 pixels to either side, so it runs from about 30.7 to 42.2.
    const float ring = std::abs(length - kIconSize * 0.38f) - kIconSize * 0.06f;
    // Opens the ring in the upper right quarter, keeping just the strip within 1.9 pixels of an
    // axis. The gap is what makes the turning visible.
    return p.x > 0 && p.y > 0 ? std::max(ring, std::min(p.x, p.y) - kIconSize * 0.02f) : ring;
}

void AddShapes(Engine::SpriteAtlas& atlas) {
    atlas.Add("icon_gem", kIconSize, kIconSize, Shape(GemDistance));
    atlas.Add("icon_gear", kIconSize, kIconSize, Shape(GearDistance));
    atlas.Add("icon_spinner", kIconSize, kIconSize, Shape(SpinnerDistance));
    // A radius of 31 on a 64 pixel square leaves almost no straight edge, so the ends are round.
    Engine::SpriteShapes::AddRoundedRect(atlas, "pill", 64, 64, 31);
}

} // namespace

// All sprites are painted here, before any screen asks for one by name.
UiStyle::UiStyle() : m_atlas(Engine::SpriteShapes::MakeStandardAtlas(kAtlasSide)) {
    AddShapes(*m_atlas);
    AddRewardArt(*m_atlas);
}

std::shared_ptr<const Engine::Sprite> UiStyle::Sprite(std::string_view name) const {
    return m_atlas->Get(name);
}

// Sets the size alone. Callers that want another place or anchor change the rectangle afterwards.
Engine::GameObject& UiStyle::AddElement(Engine::World& world, Engine::Transform& parent,
                                        const std::string& name, Engine::Vector2 size) {
    Engine::GameObject& object = world.CreateGameObject(name, &parent);
    Engine::RectTransform::Ensure(object).setSizeDelta(size);
    return object;
}

Engine::Image& UiStyle::AddImage(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                 std::string_view sprite, Engine::Vector2 size, Engine::Color color) const {
    auto& image = AddElement(world, parent, name, size).AddComponent<Engine::Image>();
    image.setSprite(Sprite(sprite));
    // A sprite with a border is stretched in slices so its corners keep their shape; one without
    // is scaled whole. A missing sprite is null and falls into the simple case instead of being
    // dereferenced.
    const bool sliced = image.sprite() && image.sprite()->border != Engine::Vector4(0);
    image.setType(sliced ? Engine::Image::Type::Sliced : Engine::Image::Type::Simple);
    image.setColor(color);
    return image;
}

Engine::Image& UiStyle::AddPicture(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                   std::string_view sprite, Engine::Vector2 size, Engine::Color color) const {
    Engine::Image& image = AddImage(world, parent, name, sprite, size, color);
    // AddImage leaves touch handling as the component sets it, so this is the one difference
    // between the two methods.
    image.setRaycastTarget(false);
    return image;
}

Engine::Text& UiStyle::AddLabel(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                const std::string& text, float fontSize, Engine::TextAnchor alignment,
                                Engine::Color color) {
    Engine::GameObject& object = world.CreateGameObject(name, &parent);
    // The label fills its parent and is positioned by its alignment. Callers narrow it through
    // setOffsets, as an icon beside it may require.
    Engine::RectTransform::Ensure(object).Stretch();
    auto& label = object.AddComponent<Engine::Text>();
    label.setText(text);
    label.setFontSize(fontSize);
    label.setAlignment(alignment);
    // Text stays on one line, however long, so the caller must choose a size that fits.
    label.setWrap(false);
    label.setColor(color);
    label.setRaycastTarget(false);
    label.setOutline({true, kOutline, {kOutlineWidth, -kOutlineWidth}});
    label.setShadow({true, kOutline.WithAlpha(0.45f), {0, -kShadowDrop}});
    return label;
}

UI::PushButton& UiStyle::AddButton(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                   const std::string& label, std::string_view icon, Engine::Vector2 size,
                                   Engine::Color color) const {
    // Background, touch target and button component share this object; the icon and label are its
    // children.
    Engine::GameObject& object = AddElement(world, parent, name, size);
    auto& background = object.AddComponent<Engine::Image>();
    background.setSprite(Sprite("panel"));
    background.setType(Engine::Image::Type::Sliced);
    background.setColor(color);
    auto& button = object.AddComponent<UI::PushButton>();
    // The press animation scales or moves the whole object, so the children follow the background.
    button.m_animationTransform = &object.transform();
    button.m_bounceOnClick = true;
    if (!icon.empty()) {
        // Based on the shorter side so the icon fits either way round: a 400x100 button gets a 60
        // unit icon.
        const float side = std::min(size.x, size.y) * 0.6f;
        Engine::Image& iconImage =
            AddImage(world, object.transform(), name + "Icon", icon, {side, side}, kText);
        iconImage.setRaycastTarget(false);
        // Beside a label the icon moves to the left end. For that 400x100 button its centre is at
        // -200 + 48 = -152, which leaves 18 units to the edge. The label still centres on the
        // whole button.
        if (!label.empty()) iconImage.rectTransform().setAnchoredPosition({-size.x * 0.5f + side * 0.8f, 0});
        button.m_icons = {&iconImage};
    }
    // The font follows the height, 42 for a button 100 high. With neither icon nor label, both
    // lists keep their defaults and the button is a plain panel.
    if (!label.empty())
        button.m_texts = {&AddLabel(world, object.transform(), name + "Label", label, size.y * 0.42f,
                                    Engine::TextAnchor::MiddleCenter)};
    return button;
}

} // namespace Kestro::Content
