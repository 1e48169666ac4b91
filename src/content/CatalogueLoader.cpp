#include "content/CatalogueLoader.h"

#include "content/JsonFields.h"
#include "platform/core/Errors.h"

#include <initializer_list>
#include <set>

namespace Kestro::Content {

namespace {
constexpr std::size_t kMaxThemes = 64;
constexpr std::size_t kMaxItemsPerCategory = 256;
constexpr int kMaxPrice = 1'000'000'000;

ThemeProfile ReadTheme(const JsonFields& fields) {
    fields.RefuseUnknownKeys({"name", "skybox", "skyTopColor", "skyHorizonColor", "skyBottomColor",
                              "enableFog", "fogColor", "groundColor", "iceColor", "snowfall", "auroraBands",
                              "sunElevation", "shadowLength"});
    ThemeProfile theme;
    fields.Read("name", theme.name);
    if (!fields.Has("skybox")) fields.Fail("skybox", "the identifier of a sky");
    fields.Read("skybox", theme.skybox);
    fields.Read("skyTopColor", theme.skyTopColor);
    fields.Read("skyHorizonColor", theme.skyHorizonColor);
    fields.Read("skyBottomColor", theme.skyBottomColor);
    fields.Read("enableFog", theme.enableFog);
    fields.Read("fogColor", theme.fogColor);
    fields.Read("groundColor", theme.groundColor);
    fields.Read("iceColor", theme.iceColor);
    fields.Read("snowfall", theme.snowfall, 0, 2000);
    fields.Read("auroraBands", theme.auroraBands);
    fields.Read("sunElevation", theme.sunElevation, 0, 90);
    fields.Read("shadowLength", theme.shadowLength, 0, 10);
    return theme;
}

void RequireIdentifier(const JsonFields& fields, const char* key, std::string& value) {
    if (!fields.Has(key)) fields.Fail(key, "an identifier");
    fields.Read(key, value);
}

UnlockableContent ReadItem(const JsonFields& fields, UnlockableContentType categoryType) {
    fields.RefuseUnknownKeys({"id", "claimType", "icon", "contentToLoad", "color"});
    UnlockableContent item;
    item.unlockableContentType = categoryType;
    RequireIdentifier(fields, "id", item.id);
    item.claimType = static_cast<ClaimType>(fields.ReadEnumerator(
        "claimType", {"Shop", "RV", "Tournament", "Mission"}, static_cast<int>(ClaimType::Shop)));
    RequireIdentifier(fields, "icon", item.icon);
    RequireIdentifier(fields, "contentToLoad", item.contentToLoad);
    fields.Read("color", item.color);
    return item;
}

UnlockableContentInfo ReadCategory(const JsonFields& fields, int position) {
    fields.RefuseUnknownKeys({"unlockableContentType", "unlockableContentInstantiationType", "firstBuyPrice",
                              "classicBuyPrice", "tabIcon", "unlockableContentArray"});
    UnlockableContentInfo category;
    const int type = fields.ReadEnumerator("unlockableContentType", {"TYPE1", "TYPE2", "TYPE3"}, -1);
    if (type != position)
        fields.Fail("unlockableContentType", "\"TYPE" + std::to_string(position + 1) +
                                                 "\" (the category at position " + std::to_string(position) +
                                                 " has that type)");
    category.unlockableContentType = static_cast<UnlockableContentType>(type);
    if (!fields.Has("unlockableContentInstantiationType"))
        fields.Fail("unlockableContentInstantiationType", "one of \"ON_CHARACTER\", \"FREE_ITEM\", \"FX\"");
    category.unlockableContentInstantiationType = static_cast<UnlockableContentInstantiationType>(
        fields.ReadEnumerator("unlockableContentInstantiationType", {"ON_CHARACTER", "FREE_ITEM", "FX"}, 0));
    // A forgotten price would make every item of the shop free.
    for (const char* price : {"firstBuyPrice", "classicBuyPrice"})
        if (!fields.Has(price)) fields.Fail(price, "a price from 0 to " + std::to_string(kMaxPrice));
    fields.Read("firstBuyPrice", category.firstBuyPrice, 0, kMaxPrice);
    fields.Read("classicBuyPrice", category.classicBuyPrice, 0, kMaxPrice);
    RequireIdentifier(fields, "tabIcon", category.tabIcon);
    std::set<std::string> ids;
    for (const JsonFields& itemFields : fields.Objects("unlockableContentArray", 1, kMaxItemsPerCategory)) {
        UnlockableContent item = ReadItem(itemFields, category.unlockableContentType);
        if (!ids.insert(item.id).second)
            itemFields.Fail("id", "an identifier not used by another item of the category");
        category.unlockableContentArray.push_back(std::move(item));
    }
    return category;
}
} // namespace

namespace {
std::unique_ptr<GameAssets> ReadGameAssets(const JsonFields::Json& root, const std::string& fileName);
} // namespace

std::unique_ptr<GameAssets> LoadGameAssets(const std::filesystem::path& file) {
    return ReadGameAssets(JsonFields::ParseFile(file), file.string());
}

std::unique_ptr<GameAssets> ParseGameAssets(std::string_view text, const std::string& fileName) {
    return ReadGameAssets(JsonFields::ParseText(text, fileName), fileName);
}

namespace {
std::unique_ptr<GameAssets> ReadGameAssets(const JsonFields::Json& root, const std::string& fileName) {
    const JsonFields fields(fileName, root);
    fields.RefuseUnknownKeys({"themes", "unlockableContentInfoArray"});
    auto assets = std::make_unique<GameAssets>();
    for (const JsonFields& theme : fields.Objects("themes", 1, kMaxThemes))
        assets->themes.push_back(ReadTheme(theme));
    const std::vector<JsonFields> categories = fields.Objects(
        "unlockableContentInfoArray", 1, static_cast<std::size_t>(kUnlockableContentTypeCount));
    for (std::size_t i = 0; i < categories.size(); ++i)
        assets->unlockableContentInfoArray.push_back(ReadCategory(categories[i], static_cast<int>(i)));
    return assets;
}
} // namespace

} // namespace Kestro::Content
