#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A layer is an index in 0..31. The game names its layers at start-up; until then only layer 0 has
// a name, "Default".
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int kCount = 32;

    // The names of layers 0, 1, 2 and on, in order; an empty name leaves its layer unnamed and
    // names past the last layer are dropped.
    static void SetNames(const std::vector<std::string_view>& names);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
};

// A set of layers, as cameras and physics queries take them.
struct LayerMask {
    std::uint32_t value = 0xffffffffu;
    static LayerMask Everything() { return {0xffffffffu}; }
    static LayerMask Nothing() { return {0}; }
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask Only(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
