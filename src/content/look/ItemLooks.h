#pragma once

#include "core/UnlockableContentTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Kestro {
class GameAssets;
struct UnlockableContent;
} // namespace Kestro

namespace Kestro::Content {

// The small models an accessory category puts on the car's roof.
enum class AccessoryModel {
    None,
    AntennaFlag,
    RoofBox,
    Spoiler,
    BobbleHat,
    SnowChains,
    Scarf,
    Crown,
    Horns,
    PenguinBuddy
};

// The particle effects a trail category leaves behind the driving car.
enum class TrailEffect { None, SnowPuff, Sparkles, Rainbow, FrostTrail, Hearts, Stars, Flames, Bubbles };

// What one content name of the catalogue builds: a paint (tinted by the item's colour), an accessory
// model or a trail effect. `wornAs` is the kind of category the look belongs in.
struct ItemLook {
    std::string_view name;
    UnlockableContentInstantiationType wornAs = UnlockableContentInstantiationType::ON_CHARACTER;
    AccessoryModel accessory = AccessoryModel::None;
    TrailEffect trail = TrailEffect::None;
};

// The look of a `contentToLoad` name; null for a name the game does not build.
const ItemLook* FindItemLook(std::string_view contentName);
// The known names of one kind, quoted and comma-separated, for messages.
std::string ItemLookNames(UnlockableContentInstantiationType kind);

// True when the item's category is worn that way.
bool IsOfKind(const UnlockableContent& item, UnlockableContentInstantiationType kind);
// The item worn in the first category worn that way; null before any player data exists.
const UnlockableContent* WornItem(UnlockableContentInstantiationType kind);

// Gives every item of the catalogue the template its content name builds. A name the game does not
// build, or one of another kind than its category, throws Engine::DataError naming the file and field.
void ResolveItemContent(GameAssets& assets, const std::filesystem::path& catalogueFile);

} // namespace Kestro::Content
