#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Engine {

class ParticleSystem;

// Draws the live particles of the ParticleSystem on its object as sprites of a canvas, so screens can
// burst confetti over their panels. Particles simulated in local space are placed in the
// rectangle's units; world-space ones are read as world points. It never takes touches.
class ParticleGraphic : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    // Null draws plain squares.
    void setSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }

    bool Raycast(Vector2) const override { return false; }
    void PopulateQuads(std::vector<UIQuad>& out, float alpha) override;
    const Texture* mainTexture() const override { return m_sprite ? m_sprite->texture.get() : nullptr; }

    void OnCreate() override;

private:
    std::shared_ptr<const Sprite> m_sprite;
};

} // namespace Engine
