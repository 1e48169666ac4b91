/*
 * Builds the sky's material and a cloud picture that can be laid over it. The picture sums four
 * layers of lattice noise, each with twice the cells per side and half the weight of the one
 * before, then cuts the sum at a threshold to get alpha. Since each layer wraps at its own cell
 * count, opposite edges of the picture meet without a seam.
 */
#include "platform/render/SkyMaterial.h"

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::SkyMaterial {

std::shared_ptr<Material> Create(const Color& top, const Color& horizon, const Color& bottom,
                                 std::shared_ptr<Texture> clouds) {
    auto sky = std::make_shared<Material>("Sky");
    sky->SetColor("_TopColor", top);
    sky->SetColor("_HorizonColor", horizon);
    sky->SetColor("_BottomColor", bottom);
    sky->SetFloat("_Exponent", 0.6f);
    sky->SetVector("_Tiling", Vector4(1, 1, 0, 0));
    sky->SetVector("_Offset", Vector4(0));
    sky->SetVector("_PreOffset", Vector4(0));
    sky->texture = std::move(clouds);
    return sky;
}

namespace {
// Value noise on a lattice that wraps, so the texture tiles.
class TilingNoise {
public:
    TilingNoise(int cellsX, int cellsY, std::uint32_t seed) : m_cellsX(cellsX), m_cellsY(cellsY) {
        m_values.resize(static_cast<std::size_t>(cellsX) * cellsY);
        // The added 1 keeps a seed of 0 from giving a zero state, which the shifts below would
        // never leave.
        std::uint32_t state = seed * 2654435761u + 1u;
        for (float& v : m_values) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            v = (state & 0xffffu) / 65535.f;
        }
    }
    float At(float x, float y) const { // x, y in cells
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = Smooth(x - x0), fy = Smooth(y - y0);
        const float a = Lattice(x0, y0), b = Lattice(x0 + 1, y0), c = Lattice(x0, y0 + 1),
                    d = Lattice(x0 + 1, y0 + 1);
        return Mathf::Lerp(Mathf::Lerp(a, b, fx), Mathf::Lerp(c, d, fx), fy);
    }

private:
    // The slope is zero at 0 and at 1, so neighbouring cells join without a visible crease.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Lattice(int x, int y) const {
        // The remainder of a negative number is not positive in C++, hence the second step: with 4
        // cells, -1 becomes 3.
        x = ((x % m_cellsX) + m_cellsX) % m_cellsX;
        y = ((y % m_cellsY) + m_cellsY) % m_cellsY;
        return m_values[static_cast<std::size_t>(y) * m_cellsX + x];
    }
    int m_cellsX, m_cellsY;
    std::vector<float> m_values;
};
} // namespace

std::shared_ptr<Texture> CloudTexture(int width, int height, std::uint32_t seed, float coverage) {
    auto texture = std::make_shared<Texture>("Clouds", width, height);
    texture->wrap = Texture::Wrap::Repeat;
    constexpr int kOctaves = 4;
    std::vector<TilingNoise> octaves;
    for (int o = 0; o < kOctaves; ++o)
        octaves.emplace_back(4 << o, 2 << o, seed + static_cast<std::uint32_t>(o) * 97u);
    const float threshold = 1 - std::clamp(coverage, 0.f, 1.f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float value = 0, weight = 0.5f, total = 0;
            for (int o = 0; o < kOctaves; ++o) {
                const float u = static_cast<float>(x) / width * (4 << o),
                            v = static_cast<float>(y) / height * (2 << o);
                value += octaves[static_cast<std::size_t>(o)].At(u, v) * weight;
                total += weight;
                weight *= 0.5f;
            }
            // The four weights add up to 0.9375; dividing by them brings the sum back to the range
            // 0 to 1.
            value /= total;
            // Alpha rises over the 0.25 above the threshold: at coverage 0.5 a value of 0.6 gives
            // 0.4, written as 0.36, while a coverage of 0 leaves the whole picture clear.
            const float alpha = std::clamp((value - threshold) / 0.25f, 0.f, 1.f);
            texture->SetPixel(x, y, Color(1, 1, 1, alpha * 0.9f));
        }
    return texture;
}

} // namespace Engine::SkyMaterial
