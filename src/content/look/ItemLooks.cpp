/*
 * Links the content names of the catalogue to the code that builds them, and answers which item is
 * worn. ResolveItemContent looks each name up in kLooks and stores a template in the item. The
 * components on the car later fetch that item through WornItem, or filter equip events with
 * IsOfKind, and instantiate its template. Resolving therefore has to come first, since the
 * accessory and trail components put nothing on for an item without a template.
 */
#include "content/look/ItemLooks.h"

#include "content/Prefabs.h"
#include "content/look/ShowroomCar.h"
#include "content/look/TrailEffects.h"
#include "content/models/AccessoryModels.h"
#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "data/GameDatas.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <array>

namespace Kestro::Content {

namespace {

using enum UnlockableContentInstantiationType;

// These three helpers fill in the one field that matters for their kind and leave the others at
// None, so a table row can't mix kinds.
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

// The article is part of the text because the result follows "expected" in the error message.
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

// A model with no mesh still gives an object, just without a renderer, so the caller always has
// something to return.
Engine::GameObject& BuildAccessory(AccessoryModel model, const Engine::Color& color) {
    Engine::GameObject& accessory = Engine::GameObject::Create("Accessory");
    if (std::shared_ptr<Engine::Mesh> mesh = Models::Accessory(model, color))
        accessory.AddComponent<Engine::MeshRenderer>(std::move(mesh), VertexColourMaterial());
    return accessory;
}

// Builds nothing yet: it pairs the content name with a function that makes a new object when it is
// called.
Engine::Prefab TemplateFor(const ItemLook& look, const UnlockableContent& item) {
    // Copied so that the functions below hold the colour itself and not a reference to the item.
    // Changing the item's colour afterwards doesn't reach a template already made.
    const Engine::Color color = item.color;
    switch (look.wornAs) {
    case ON_CHARACTER:
        // Passing a colour fixes the car's paint, so it shows this item's colour and not the worn
        // one.
        return {item.contentToLoad, [color]() -> Engine::GameObject& { return BuildShowroomCar(color); }};
    case FREE_ITEM:
        return {item.contentToLoad, [model = look.accessory, color]() -> Engine::GameObject& {
                    return BuildAccessory(model, color);
                }};
    case FX:
        return {item.contentToLoad, [effect = look.trail, color]() -> Engine::GameObject& {
                    return BuildTrailEffect(effect, color);
                }};
    }
    // Reached only when wornAs holds none of the three kinds above.
    return {};
}

} // namespace

// Compares whole names, case included, and returns the first match. The pointer leads into the
// constant table, so it stays valid while the program runs and must not be deleted.
const ItemLook* FindItemLook(std::string_view contentName) {
    for (const ItemLook& look : kLooks)
        if (look.name == contentName) return &look;
    return nullptr;
}

std::string ItemLookNames(UnlockableContentInstantiationType kind) {
    std::string names;
    // The separator goes before every name but the first. For FX the text grows from
    // "trail_fx_none" to "trail_fx_none", "trail_fx_snow_puff" and so on. A kind with no looks
    // gives an empty string.
    for (const ItemLook& look : kLooks)
        if (look.wornAs == kind) names += (names.empty() ? "\"" : ", \"") + std::string(look.name) + "\"";
    return names;
}

// An item doesn't store how it is worn, so the answer comes from its category. It is false before
// the application is initialised and for an item whose category isn't found.
bool IsOfKind(const UnlockableContent& item, UnlockableContentInstantiationType kind) {
    if (!ApplicationManager::isInitialized()) return false;
    const UnlockableContentInfo* category =
        ApplicationManager::assets().Category(static_cast<int>(item.unlockableContentType));
    return category && category->unlockableContentInstantiationType == kind;
}

const UnlockableContent* WornItem(UnlockableContentInstantiationType kind) {
    if (!ApplicationManager::isInitialized()) return nullptr;
    const GameAssets& assets = ApplicationManager::assets();
    const GameDatas& datas = ApplicationManager::datas();
    const auto& ownership = datas.unlockableContentDataArray();
    for (const UnlockableContentInfo& category : assets.unlockableContentInfoArray) {
        if (category.unlockableContentInstantiationType != kind) continue;
        // The category's type, not its place in the list, is the index into the ownership data. A
        // negative type turns into a huge number here, so the one check below catches it too.
        const auto type = static_cast<std::size_t>(category.unlockableContentType);
        // With ownership data for two categories, type 2 ends the search with null. Later
        // categories of the same kind are not tried.
        if (type >= ownership.size()) return nullptr;
        return datas.GetUnlockableContent(static_cast<int>(type), ownership[type].currentUnlockableContentID);
    }
    return nullptr;
}

// Call it after the catalogue is filled. It stops at the first bad name, and the items before that
// one already have their templates.
void ResolveItemContent(GameAssets& assets, const std::filesystem::path& catalogueFile) {
    // Counted by index because the error message quotes both positions: the fourth item of the
    // second category is reported as unlockableContentInfoArray[1].unlockableContentArray[3].
    for (std::size_t c = 0; c < assets.unlockableContentInfoArray.size(); ++c) {
        UnlockableContentInfo& category = assets.unlockableContentInfoArray[c];
        const UnlockableContentInstantiationType kind = category.unlockableContentInstantiationType;
        for (std::size_t i = 0; i < category.unlockableContentArray.size(); ++i) {
            UnlockableContent& item = category.unlockableContentArray[i];
            const ItemLook* look = FindItemLook(item.contentToLoad);
            // The kind has to match as well, because TemplateFor goes by the look's own kind.
            // Without this check "trail_fx_hearts" listed among the paints would get a trail as
            // its template.
            if (look && look->wornAs == kind) {
                item.contentTemplate = TemplateFor(*look, item);
                continue;
            }
            throw Engine::DataError(catalogueFile.string() + ": field \"unlockableContentInfoArray[" +
                                    std::to_string(c) + "].unlockableContentArray[" + std::to_string(i) +
                                    "].contentToLoad\": expected " + KindName(kind) +
                                    " the game builds for this category (one of " + ItemLookNames(kind) +
                                    "), found \"" + item.contentToLoad + "\"");
        }
    }
}

} // namespace Kestro::Content
