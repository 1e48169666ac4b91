#include "platform/render/ImageEffect.h"

#include "platform/render/Material.h"
#include "platform/services/Log.h"

#include <algorithm>

namespace Engine {

const std::vector<std::string>& Shader::Names() {
    static const std::vector<std::string> names = {"Lit",
                                                   "Unlit",
                                                   "Sky",
                                                   "Sprite",
                                                   "Particle",
                                                   "Line",
                                                   "Shadow",
                                                   "Water",
                                                   "Hidden/OutlineDepth",
                                                   "Hidden/ContrastDebugger",
                                                   "Hidden/GrayscaleDebugger"};
    return names;
}

bool Shader::Exists(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::shared_ptr<Material> Shader::CreateMaterial(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("Shader '", name, "' not found");
        return nullptr;
    }
    return std::make_shared<Material>(std::string(name));
}

} // namespace Engine
