#include "platform/core/Layers.h"

#include <array>

namespace Engine {

namespace {
constexpr std::array<std::string_view, 8> kNames = {"Default", "UI", "Player", "Shop",
                                                    "Obstacle", "Ground", "Water", "Effects"};
}

int Layers::NameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < static_cast<int>(kNames.size()) ? std::string(kNames[layer]) : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask{0};
    for (std::string_view name : names)
        if (int layer = Layers::NameToLayer(name); layer >= 0) mask.value |= 1u << layer;
    return mask;
}

} // namespace Engine
