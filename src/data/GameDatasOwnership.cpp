/*
 * Answers which items the player owns and wears, changes that record, and draws random items not
 * yet owned. Each lookup joins two sources by the same category number: the catalogue in m_assets
 * says which items exist, and m_savedDatas says which indexes are unlocked and worn. Overloads
 * taking an item turn it into a category and index and forward to the numbered ones, so the checks
 * live in one place. Changes end in RequestSave, while draws only read the record until
 * UnlockRandomUnlockableContent passes the result to UnlockContent.
 */
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Kestro {

namespace {
// GetUnlockableContentArray returns a reference, so its empty answer needs an object that outlives
// the call.
const std::vector<UnlockableContent> kNoItems;

// An absent list counts as one that owns nothing.
bool Contains(const std::optional<std::vector<int>>& list, int index) {
    return list && std::find(list->begin(), list->end(), index) != list->end();
}
} // namespace

// Null when the record has no list or the category is outside it. The pointer aims into the saved
// vector, so it must not be kept across a change to that list.
UnlockableContentData* GameDatas::Ownership(int type) {
    auto& list = m_savedDatas.unlockableContentDataList;
    if (!list || type < 0 || type >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(type)];
}

const UnlockableContentData* GameDatas::Ownership(int type) const {
    // Shares the range check with the other overload, which modifies nothing; the result becomes
    // const again on return.
    return const_cast<GameDatas*>(this)->Ownership(type);
}

const UnlockableContent* GameDatas::GetUnlockableContent(int type, int index) const {
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

const std::vector<UnlockableContent>& GameDatas::GetUnlockableContentArray(int type) const {
    const UnlockableContentInfo* category = m_assets.Category(type);
    // For an unknown category the empty list makes index checks fail and loops run zero times, so
    // callers need no test of their own.
    return category ? category->unlockableContentArray : kNoItems;
}

int GameDatas::GetContentIndex(const UnlockableContent& content) const {
    const std::vector<UnlockableContent>& items =
        GetUnlockableContentArray(static_cast<int>(content.unlockableContentType));
    // Matches by address or by id, so a copy of an item still finds its position. Empty ids are
    // left out, or two items without an id would pass for the same one. The -1 for no match is
    // turned down by the range check in GetUnlockableContent.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (&items[i] == &content || (!content.id.empty() && items[i].id == content.id))
            return static_cast<int>(i);
    return -1;
}

// Does not check that the item is unlocked; GrantContent unlocks first, then calls this.
void GameDatas::SetCurrentUnlockableContent(int type, int index) {
    UnlockableContentData* ownership = Ownership(type);
    const UnlockableContent* item = GetUnlockableContent(type, index);
    if (!ownership || !item) {
        Engine::Log::Warning("cannot wear item ", index, " of category ", type,
                             ": the catalogue has no such item");
        return;
    }
    ownership->currentUnlockableContentID = index;
    RequestSave();
    // Raised after the record changes, so a listener that reads it back finds the new item.
    if (m_world) onEquipUnlockableContent.In(*m_world).Invoke(*item);
}

void GameDatas::SetCurrentUnlockableContent(const UnlockableContent& content) {
    SetCurrentUnlockableContent(static_cast<int>(content.unlockableContentType), GetContentIndex(content));
}

bool GameDatas::IsContentUnlocked(int type, int index) const {
    const UnlockableContentData* ownership = Ownership(type);
    return ownership && Contains(ownership->unlockedContentList, index);
}

bool GameDatas::IsContentUnlocked(int type, int index, ClaimType) const {
    return IsContentUnlocked(type, index);
}

bool GameDatas::IsContentUnlocked(const UnlockableContent& content) const {
    return IsContentUnlocked(static_cast<int>(content.unlockableContentType), GetContentIndex(content));
}

// True only when the item is newly added. An item already owned returns false before the catalogue
// check, which keeps duplicates out of the list.
bool GameDatas::UnlockContent(int type, int index) {
    UnlockableContentData* ownership = Ownership(type);
    if (!ownership || Contains(ownership->unlockedContentList, index)) return false;
    // An index the catalogue lacks would be saved as owned and never shown.
    if (!GetUnlockableContent(type, index)) {
        Engine::Log::Warning("cannot unlock item ", index, " of category ", type,
                             ": the catalogue has no such item");
        return false;
    }
    // The list may be absent until the first unlock and must exist before it is dereferenced.
    if (!ownership->unlockedContentList) ownership->unlockedContentList.emplace();
    ownership->unlockedContentList->push_back(index);
    RequestSave();
    if (type == m_config.ui.firstChestItemTypeIndex && index == m_config.ui.firstChestItemIndex)
        setHaveGotFirstChestSkin(true);
    return true;
}

bool GameDatas::UnlockContent(const UnlockableContent& content) {
    return UnlockContent(static_cast<int>(content.unlockableContentType), GetContentIndex(content));
}

void GameDatas::GrantContent(int type, int index, bool wear) {
    // The result is ignored on purpose: an item already owned can still be worn.
    UnlockContent(type, index);
    if (wear) SetCurrentUnlockableContent(type, index);
    RequestSave();
}

void GameDatas::GrantContent(const UnlockableContent& content, bool wear) {
    GrantContent(static_cast<int>(content.unlockableContentType), GetContentIndex(content), wear);
}

bool GameDatas::IsEligibleForDraw(int type, int index) const {
    const UnlockableContent* item = GetUnlockableContent(type, index);
    return item && item->claimType == ClaimType::Shop && !IsContentUnlocked(type, index);
}

int GameDatas::RandomUnlockableContentRemainingCount(int type) const {
    int count = 0;
    const int size = static_cast<int>(GetUnlockableContentArray(type).size());
    for (int index = 0; index < size; ++index)
        count += IsEligibleForDraw(type, index) ? 1 : 0;
    return count;
}

bool GameDatas::HasRandomUnlockableContentRemaining() const {
    for (int type = 0; type < static_cast<int>(m_assets.unlockableContentInfoArray.size()); ++type)
        if (RandomUnlockableContentRemainingCount(type) > 0) return true;
    return false;
}

GameDatas::DrawnContent GameDatas::SelectRandomUnlockableContent(int type, int remainingCount) {
    // The count must match the number of eligible items for each to be reachable. With five items
    // and 0 and 2 owned, three remain; a draw of 1 becomes 2 at index 0 and 3 at index 2, giving
    // item 3, the second eligible one.
    if (remainingCount <= 0) remainingCount = RandomUnlockableContentRemainingCount(type);
    if (remainingCount <= 0) return {};
    const int size = static_cast<int>(GetUnlockableContentArray(type).size());
    int drawn = Engine::Random::Range(0, remainingCount);
    // Skips every ineligible item before the (drawn + 1)-th eligible one.
    for (int index = 0; index <= drawn && index < size; ++index)
        if (!IsEligibleForDraw(type, index)) ++drawn;
    // Reached when the caller's count is too high: in the same example a draw of 3 is pushed to 5,
    // past the last item.
    if (drawn >= size) return {};
    return {GetUnlockableContent(type, drawn), drawn};
}

// Picks the category first, then the item, so a category with one item left has the same chance as
// one with nine.
const UnlockableContent* GameDatas::SelectRandomUnlockableContent() {
    std::vector<int> typesWithItems;
    for (int type = 0; type < static_cast<int>(m_assets.unlockableContentInfoArray.size()); ++type)
        if (RandomUnlockableContentRemainingCount(type) > 0) typesWithItems.push_back(type);
    if (typesWithItems.empty()) return nullptr;
    const int type = typesWithItems[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(typesWithItems.size())))];
    return SelectRandomUnlockableContent(type, 0).content;
}

const UnlockableContent* GameDatas::UnlockRandomUnlockableContent(int type, int remainingCount) {
    const DrawnContent drawn = SelectRandomUnlockableContent(type, remainingCount);
    if (drawn.content) UnlockContent(type, drawn.index);
    return drawn.content;
}

bool GameDatas::HasShopPurchaseAvailable(int type) const {
    const UnlockableContentInfo* category = m_assets.Category(type);
    const UnlockableContentData* ownership = Ownership(type);
    if (!category || !ownership) return false;
    // The whole balance: a large balance must never read as a negative one.
    const std::uint64_t balance = m_savedDatas.softCurrency;
    // A price of zero or less is always affordable; testing it first keeps a negative price from
    // becoming a huge unsigned number in the cast.
    const auto affords = [balance](int price) {
        return price <= 0 || balance >= static_cast<std::uint64_t>(price);
    };
    if (affords(category->classicBuyPrice) && RandomUnlockableContentRemainingCount(type) > 0) return true;
    if (!affords(category->firstBuyPrice)) return false;
    // The first-buy price applies while fewer than two items are owned. With a balance of 300, a
    // classic price of 500 and a first price of 100, owning one item gives true and owning two
    // gives false.
    return !ownership->unlockedContentList || ownership->unlockedContentList->size() < 2;
}

bool GameDatas::HasShopPurchaseAvailable() const {
    for (int type = 0; type < static_cast<int>(m_assets.unlockableContentInfoArray.size()); ++type)
        if (HasShopPurchaseAvailable(type)) return true;
    return false;
}

} // namespace Kestro
