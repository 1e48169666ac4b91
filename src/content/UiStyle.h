#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
class World;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Content {

// The look of the screens: generated sprites (rounded panels, icons), colours and bold outlined text.
// Screens ask it for their parts so that every screen shares one look and one atlas texture.
class UiStyle {
public:
    // Icy blues and warm accents, readable over the bright track.
    static constexpr Engine::Color kPanel{0.93f, 0.97f, 1.0f, 1};
    static constexpr Engine::Color kPanelDark{0.08f, 0.17f, 0.33f, 0.82f};
    static constexpr Engine::Color kBackdrop{0.02f, 0.06f, 0.14f, 0.65f};
    static constexpr Engine::Color kAccent{0.16f, 0.62f, 0.98f, 1};
    static constexpr Engine::Color kConfirm{0.30f, 0.80f, 0.36f, 1};
    static constexpr Engine::Color kWarning{0.98f, 0.45f, 0.25f, 1};
    static constexpr Engine::Color kCoin{1.0f, 0.78f, 0.16f, 1};
    static constexpr Engine::Color kCoinRim{0.85f, 0.55f, 0.05f, 1};
    static constexpr Engine::Color kGem{0.35f, 0.92f, 0.95f, 1};
    static constexpr Engine::Color kText{1, 1, 1, 1};
    static constexpr Engine::Color kTextDark{0.10f, 0.20f, 0.36f, 1};
    static constexpr Engine::Color kOutline{0.04f, 0.10f, 0.22f, 0.9f};

    UiStyle();

    // Null for a name the atlas does not hold.
    std::shared_ptr<const Engine::Sprite> Sprite(std::string_view name) const;
    const std::shared_ptr<Engine::SpriteAtlas>& atlas() const { return m_atlas; }

    // A child object with a rectangle of the given size, centred in its parent.
    static Engine::GameObject& AddElement(Engine::World& world, Engine::Transform& parent,
                                          const std::string& name, Engine::Vector2 size);
    // A sliced rounded panel (or any sprite of the atlas) tinted with `color`.
    Engine::Image& AddImage(Engine::World& world, Engine::Transform& parent, const std::string& name,
                            std::string_view sprite, Engine::Vector2 size, Engine::Color color) const;
    // A picture of the atlas that takes no touches, so whatever lies under it gets them.
    Engine::Image& AddPicture(Engine::World& world, Engine::Transform& parent, const std::string& name,
                              std::string_view sprite, Engine::Vector2 size,
                              Engine::Color color = Engine::Color::White()) const;
    // Bold text with a dark outline and a soft shadow; it takes no touches.
    static Engine::Text& AddLabel(Engine::World& world, Engine::Transform& parent, const std::string& name,
                                  const std::string& text, float fontSize, Engine::TextAnchor alignment,
                                  Engine::Color color = kText);
    // A rounded button with a label, an optional icon and a press bounce.
    UI::PushButton& AddButton(Engine::World& world, Engine::Transform& parent, const std::string& name,
                              const std::string& label, std::string_view icon, Engine::Vector2 size,
                              Engine::Color color) const;

private:
    std::shared_ptr<Engine::SpriteAtlas> m_atlas;
};

} // namespace Kestro::Content
