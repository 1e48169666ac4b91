/*
 * Turns the catalogue's JSON into a GameAssets through tables that pair each key with a member,
 * its allowed range and whether it is required. Both public functions only parse their source into
 * a JSON root and pass it to ReadGameAssets. From there CatalogueFields reads the themes and
 * categories, and each category reads its own items. Rules a plain row cannot express, such as
 * category order and unique identifiers, sit in the lambdas and are reported through Fail.
 */
#include "content/CatalogueLoader.h"

#include "platform/json/JsonTable.h"

#include <set>

namespace Kestro::Content {

namespace {
using Engine::JsonFields;
using Engine::JsonPresence;
using Engine::JsonTable;
using namespace Engine::JsonRows;

constexpr std::size_t kMaxThemes = 64;
constexpr std::size_t kMaxItemsPerCategory = 256;
constexpr int kMaxPrice = 1'000'000'000;

// Only the skybox is required of a theme. The numeric rows carry their bounds, such as 0 to 90 for
// the sun's elevation.
JsonTable<ThemeProfile> ThemeFields() {
    using T = ThemeProfile;
    return {
        {"name", Member(&T::name)},
        {"skybox", Member(&T::skybox), JsonPresence::Required},
        {"skyTopColor", Member(&T::skyTopColor)},
        {"skyHorizonColor", Member(&T::skyHorizonColor)},
        {"skyBottomColor", Member(&T::skyBottomColor)},
        {"enableFog", Member(&T::enableFog)},
        {"fogColor", Member(&T::fogColor)},
        {"groundColor", Member(&T::groundColor)},
        {"iceColor", Member(&T::iceColor)},
        {"snowfall", Member(&T::snowfall, 0.f, 2000.f)},
        {"auroraBands", Member(&T::auroraBands)},
        {"sunElevation", Member(&T::sunElevation, 0.f, 90.f)},
        {"shadowLength", Member(&T::shadowLength, 0.f, 10.f)},
    };
}

// The item's category type is not a key of its own: CategoryFields fills it in from the enclosing
// category.
JsonTable<UnlockableContent> ItemFields() {
    using I = UnlockableContent;
    return {
        {"id", Member(&I::id), JsonPresence::Required},
        {"claimType", Enumerator(&I::claimType, {"Shop", "RV", "Tournament", "Mission"})},
        {"icon", Member(&I::icon), JsonPresence::Required},
        {"contentToLoad", Member(&I::contentToLoad), JsonPresence::Required},
        {"color", Member(&I::color)},
    };
}

// The category at `position` must say it is that category, so the file reads in type order.
JsonTable<UnlockableContentInfo> CategoryFields(int position) {
    using C = UnlockableContentInfo;
    return {
        {"unlockableContentType",
         [position](const JsonFields& fields, std::string_view key, C& category) {
             // The fallback of -1 equals no position, so it ends in the same Fail as a wrong type.
             // At position 1 only "TYPE2" is accepted.
             const int type =
                 fields.ReadEnumerator(key, std::vector<std::string_view>{"TYPE1", "TYPE2", "TYPE3"}, -1);
             if (type != position)
                 fields.Fail(key, "\"TYPE" + std::to_string(position + 1) + "\" (the category at position " +
                                      std::to_string(position) + " has that type)");
             category.unlockableContentType = static_cast<UnlockableContentType>(type);
         }},
        {"unlockableContentInstantiationType",
         Enumerator(&C::unlockableContentInstantiationType, {"ON_CHARACTER", "FREE_ITEM", "FX"}),
         JsonPresence::Required},
        // A forgotten price would make every item of the shop free.
        {"firstBuyPrice", Member(&C::firstBuyPrice, 0, kMaxPrice), JsonPresence::Required},
        {"classicBuyPrice", Member(&C::classicBuyPrice, 0, kMaxPrice), JsonPresence::Required},
        {"tabIcon", Member(&C::tabIcon), JsonPresence::Required},
        {"unlockableContentArray",
         [](const JsonFields& fields, std::string_view key, C& category) {
             // The set is made anew for each category, so two categories may use the same
             // identifier, but one category may not use it twice.
             std::set<std::string> ids;
             for (const JsonFields& itemFields : fields.Objects(key, 1, kMaxItemsPerCategory)) {
                 // The reference is taken afresh on each pass, because growing the array can move
                 // the items already in it.
                 UnlockableContent& item = category.unlockableContentArray.emplace_back();
                 itemFields.ReadTable(ItemFields(), item);
                 // This needs the category's type to be set already, which is why that row stands
                 // before this one in the table.
                 item.unlockableContentType = category.unlockableContentType;
                 if (!ids.insert(item.id).second)
                     itemFields.Fail("id", "an identifier not used by another item of the category");
             }
         }},
    };
}

JsonTable<GameAssets> CatalogueFields() {
    return {
        {"themes", List(&GameAssets::themes, 1, kMaxThemes, ThemeFields())},
        {"unlockableContentInfoArray",
         [](const JsonFields& fields, std::string_view key, GameAssets& assets) {
             // A file may hold fewer categories than there are types, but not more. With the check
             // on position, a shorter file holds the first types without a gap.
             const std::vector<JsonFields> categories =
                 fields.Objects(key, 1, static_cast<std::size_t>(kUnlockableContentTypeCount));
             for (std::size_t i = 0; i < categories.size(); ++i)
                 categories[i].ReadTable(CategoryFields(static_cast<int>(i)),
                                         assets.unlockableContentInfoArray.emplace_back());
         }},
    };
}

// The result is owned from the start, so a read that throws halfway releases the partly filled
// assets and the caller gets nothing.
std::unique_ptr<GameAssets> ReadGameAssets(const JsonFields::Json& root, const std::string& fileName) {
    auto assets = std::make_unique<GameAssets>();
    JsonFields(fileName, root).ReadTable(CatalogueFields(), *assets);
    return assets;
}
} // namespace

// The full path serves as the name in error messages.
std::unique_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& file) {
    return ReadGameAssets(JsonFields::ParseFile(file), file.string());
}

// Here the caller chooses the name that labels the text; the catalogue's fuzz target expects every
// refusal to begin with it.
std::unique_ptr<GameAssets> ParseGameAssets(std::string_view text, const std::string& fileName) {
    return ReadGameAssets(JsonFields::ParseText(text, fileName), fileName);
}

} // namespace Kestro::Content
