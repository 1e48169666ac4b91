#include "content/look/ItemLooks.h"

#include "core/GameAssets.h"
#include "platform/core/Errors.h"

#include <array>

namespace Kestro::Content {

namespace {

using enum UnlockableContentInstantiationType;

ItemLook Paint(std::string_view name) {
    return {name, ON_CHARACTER};
}
ItemLook Accessory(std::string_view name, AccessoryModel model) {
    return {name, FREE_ITEM, model};
}
ItemLook Trail(std::string_view name, TrailEffect effect) {
    return {name, FX, AccessoryModel::None, effect};
}

// Paints share one builder: the item's colour is the paint.
const std::array kLooks = {
    Paint("car_paint_red"),
    Paint("car_paint_white"),
    Paint("car_paint_blue"),
    Paint("car_paint_yellow"),
    Paint("car_paint_green"),
    Paint("car_paint_purple"),
    Paint("car_paint_orange"),
    Paint("car_paint_black"),
    Paint("car_paint_pink"),
    Paint("car_paint_gold"),
    Paint("car_paint_mint"),
    Accessory("accessory_none", AccessoryModel::None),
    Accessory("accessory_antenna_flag", AccessoryModel::AntennaFlag),
    Accessory("accessory_roof_box", AccessoryModel::RoofBox),
    Accessory("accessory_spoiler", AccessoryModel::Spoiler),
    Accessory("accessory_bobble_hat", AccessoryModel::BobbleHat),
    Accessory("accessory_snow_chains", AccessoryModel::SnowChains),
    Accessory("accessory_scarf", AccessoryModel::Scarf),
    Accessory("accessory_crown", AccessoryModel::Crown),
    Accessory("accessory_horns", AccessoryModel::Horns),
    Accessory("accessory_penguin_buddy", AccessoryModel::PenguinBuddy),
    Trail("trail_fx_none", TrailEffect::None),
    Trail("trail_fx_snow_puff", TrailEffect::SnowPuff),
    Trail("trail_fx_sparkles", TrailEffect::Sparkles),
    Trail("trail_fx_rainbow", TrailEffect::Rainbow),
    Trail("trail_fx_frost_trail", TrailEffect::FrostTrail),
    Trail("trail_fx_hearts", TrailEffect::Hearts),
    Trail("trail_fx_stars", TrailEffect::Stars),
    Trail("trail_fx_flames", TrailEffect::Flames),
    Trail("trail_fx_bubbles", TrailEffect::Bubbles),
};

const char* KindName(UnlockableContentInstantiationType kind) {
    switch (kind) {
    case ON_CHARACTER:
        return "a paint";
    case FREE_ITEM:
        return "an accessory";
    case FX:
        return "a trail";
    }
    return "an item";
}

} // namespace

const ItemLook* FindItemLook(std::string_view contentName) {
    for (const ItemLook& look : kLooks)
        if (look.name == contentName) return &look;
    return nullptr;
}

std::string ItemLookNames(UnlockableContentInstantiationType kind) {
    std::string names;
    for (const ItemLook& look : kLooks)
        if (look.wornAs == kind) names += (names.empty() ? "\"" : ", \"") + std::string(look.name) + "\"";
    return names;
}

void ResolveItemContent(GameAssets& assets, const std::filesystem::path& catalogueFile) {
    for (std::size_t c = 0; c < assets.unlockableContentInfoArray.size(); ++c) {
        UnlockableContentInfo& category = assets.unlockableContentInfoArray[c];
        const UnlockableContentInstantiationType kind = category.unlockableContentInstantiationType;
        for (std::size_t i = 0; i < category.unlockableContentArray.size(); ++i) {
            const UnlockableContent& item = category.unlockableContentArray[i];
            const ItemLook* look = FindItemLook(item.contentToLoad);
            if (look && look->wornAs == kind) continue;
            throw Engine::DataError(catalogueFile.string() + ": field \"unlockableContentInfoArray[" +
                                    std::to_string(c) + "].unlockableContentArray[" + std::to_string(i) +
                                    "].contentToLoad\": expected " + KindName(kind) +
                                    " the game builds for this category (one of " + ItemLookNames(kind) +
                                    "), found \"" + item.contentToLoad + "\"");
        }
    }
}

} // namespace Kestro::Content
