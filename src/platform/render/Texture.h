#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// An RGBA8 image kept on the CPU; the renderer uploads it when it first draws it, and again after
// `MarkChanged`.
class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };

    Texture(std::string name, int width, int height);

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;

    std::vector<std::uint8_t>& pixels() { return m_pixels; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);

    // Bumped by MarkChanged so a backend knows to upload again.
    std::uint64_t version() const { return m_version; }
    void MarkChanged() { ++m_version; }

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
};

// A texture a camera draws into instead of the screen.
class RenderTexture {
public:
    RenderTexture(int width, int height) : m_width(width), m_height(height) {}
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
};

} // namespace Engine
