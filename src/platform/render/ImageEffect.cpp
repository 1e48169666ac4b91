/*
 * Keeps two function-local lists behind the static Shader calls: the names a material may use,
 * built-in ones included, and the name and body of each registered effect. Registration adds to
 * both, so existence checks and material creation treat effects like built-in shaders, while body
 * lookups find effects alone.
 */
#include "platform/render/ImageEffect.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"

#include <algorithm>

namespace Engine {

namespace {
struct Effect {
    std::string name;
    std::string fragmentBody;
};

std::vector<std::string>& KnownNames() {
    static std::vector<std::string> names = {"Lit",      "Unlit", "Sky",    "Sprite",
                                             "Particle", "Line",  "Shadow", "Water"};
    return names;
}

std::vector<Effect>& Effects() {
    static std::vector<Effect> effects;
    return effects;
}
} // namespace

void Shader::RegisterEffect(std::string name, std::string fragmentBody) {
    if (name.empty() || fragmentBody.empty() || Exists(name)) return;
    // Copied here because the next line moves the name away; in the other order the known names
    // would get an emptied string.
    KnownNames().push_back(name);
    Effects().push_back({std::move(name), std::move(fragmentBody)});
}

// The pointer leads into the list's own storage, so use it or copy the body before another effect
// is registered.
const std::string* Shader::EffectBody(std::string_view name) {
    for (const Effect& effect : Effects())
        if (effect.name == name) return &effect.fragmentBody;
    return nullptr;
}

std::vector<std::string> Shader::EffectNames() {
    std::vector<std::string> names;
    for (const Effect& effect : Effects())
        names.push_back(effect.name);
    return names;
}

const std::vector<std::string>& Shader::Names() {
    return KnownNames();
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
