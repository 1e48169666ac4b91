#pragma once

#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// An RGBA8 image kept on the CPU; the renderer uploads it when it first draws it, and again after
// `MarkChanged`. Row 0 is the bottom of the picture (texture coordinate v = 0).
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

    std::vector<std::uint8_t>& pixels() {
        Settle();
        return m_pixels;
    }
    const std::vector<std::uint8_t>& pixels() const {
        Settle();
        return m_pixels;
    }
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    // A block of pixels painted on another thread, written in with its bottom-left at (x, y) before the
    // pixels are next read or written here. Marking the region changed stays the caller's.
    void PaintLater(int x, int y, std::shared_future<std::shared_ptr<const Texture>> block);
    // False while blocks painted elsewhere are still to be written in: reading a pixel would wait for them.
    bool painted() const { return m_pending.empty(); }

    // A rectangle of pixels, x from the left, y from row 0.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Bumped by MarkChanged so a backend knows to upload again: all of it, or only the region changed.
    std::uint64_t version() const { return m_version; }
    void MarkChanged() { MarkChanged({0, 0, m_width, m_height}); }
    void MarkChanged(const Region& region);
    // The pixels changed since `version` (empty when none); nothing when that is too many changes ago
    // to tell, and all of the picture must be taken again.
    std::optional<Region> ChangedSince(std::uint64_t version) const;
    // Different for every texture made in the process, copies included: a backend holding textures by
    // address tells a new texture from a freed one that lived there.
    std::uint64_t serial() const { return m_serial.value; }

private:
    struct PendingBlock {
        int x = 0, y = 0;
        std::shared_future<std::shared_ptr<const Texture>> block;
    };
    void Settle() const {
        if (!m_pending.empty()) WriteInPendingBlocks();
    }
    void WriteInPendingBlocks() const;

    struct Serial {
        Serial();
        Serial(const Serial&) : Serial() {}
        Serial& operator=(const Serial&) { return *this; }
        std::uint64_t value;
    };
    Serial m_serial;
    std::string m_name;
    int m_width;
    int m_height;
    // Mutable: blocks painted elsewhere are part of the picture already, and are written in on first use.
    mutable std::vector<std::uint8_t> m_pixels;
    mutable std::vector<PendingBlock> m_pending;
    std::uint64_t m_version = 1;
    static constexpr std::size_t kChangesKept = 32;
    std::array<Region, kChangesKept> m_changes{}; // the change that made version v is at v % kChangesKept
};

// A texture a camera draws into instead of the screen. Materials and UI images show what it holds
// through `colorTexture`, whose CPU pixels stay unused: the GPU copy is the picture.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::shared_ptr<Texture>& colorTexture() const { return m_color; }

private:
    int m_width;
    int m_height;
    std::shared_ptr<Texture> m_color;
};

} // namespace Engine
