#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The named layers of the project; a layer is an index in 0..31.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 1;
    static constexpr int Player = 2;
    static constexpr int Shop = 3;
    static constexpr int Obstacle = 4;
    static constexpr int Ground = 5;
    static constexpr int Water = 6;
    static constexpr int Effects = 7;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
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
