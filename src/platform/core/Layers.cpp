/*
 * Keeps one table of layer names for the whole program and turns names into indices and bit masks.
 * Lookups scan from layer 0, so the lowest layer wins when a name is repeated.
 */
#include "platform/core/Layers.h"

#include <array>

namespace Engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names{"Default"};
    return names;
}
} // namespace

void Layers::SetNames(const std::vector<std::string_view>& names) {
    auto& table = Names();
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = i < names.size() ? std::string(names[i]) : std::string();
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& table = Names();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask{0};
    // Unknown names add no bit; names of layers 0 and 3 give 1 | 8 = 9.
    for (std::string_view name : names)
        if (int layer = Layers::NameToLayer(name); layer >= 0) mask.value |= 1u << layer;
    return mask;
}

} // namespace Engine
