/*
 * Stores named recipes in registration order and turns them into finished clips on request.
 * Nothing is cached: each Synthesize call runs the recipe again, so callers keep the result.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/Synth.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<ClipRecipe>& Recipes() {
    static std::vector<ClipRecipe> recipes;
    return recipes;
}

// The pointer goes into the vector and is valid only until the next Register, which may move the
// recipes.
const ClipRecipe* Find(std::string_view name) {
    const auto& recipes = Recipes();
    const auto found =
        std::find_if(recipes.begin(), recipes.end(), [&](const ClipRecipe& r) { return r.name == name; });
    return found == recipes.end() ? nullptr : &*found;
}
} // namespace

void ClipLibrary::Register(ClipRecipe recipe) {
    // Recipes without a name or a maker are dropped silently, like duplicates.
    if (recipe.name.empty() || !recipe.make || Find(recipe.name)) return;
    Recipes().push_back(std::move(recipe));
}

bool ClipLibrary::IsKnown(std::string_view name) {
    return Find(name) != nullptr;
}

std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const ClipRecipe& recipe : Recipes())
        names.push_back(recipe.name);
    return names;
}

std::optional<AudioClip> ClipLibrary::Synthesize(std::string_view name, int sampleRate) {
    if (sampleRate < 8000 || sampleRate > 384000) return std::nullopt;
    const ClipRecipe* recipe = Find(name);
    if (!recipe) return std::nullopt;
    AudioClip clip{recipe->name, sampleRate, recipe->make(sampleRate)};
    // Fading comes before normalising, so the peak is measured on the samples that will be heard.
    // Loops skip it, as a fade would leave a gap at the seam.
    if (!recipe->loops) Synth::FadeEdges(clip.samples, sampleRate);
    Synth::Normalize(clip.samples, recipe->loops ? kLoopPeak : kEffectPeak);
    return clip;
}

std::vector<AudioClip> ClipLibrary::SynthesizeAll(int sampleRate) {
    std::vector<AudioClip> clips;
    // One rate serves all recipes, so a rate out of range gives an empty list.
    for (const ClipRecipe& recipe : Recipes())
        if (auto clip = Synthesize(recipe.name, sampleRate)) clips.push_back(std::move(*clip));
    return clips;
}

} // namespace Engine
