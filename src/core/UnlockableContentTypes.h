#pragma once

#include <cstdint>

namespace Kestro {

// The categories of unlockable items; a category's value is its position in the catalogue.
enum class UnlockableContentType : std::int32_t { TYPE1 = 0, TYPE2 = 1, TYPE3 = 2 };

// How a category's items are shown and put on.
enum class UnlockableContentInstantiationType : std::int32_t { ON_CHARACTER = 0, FREE_ITEM = 1, FX = 2 };

// How an item is obtained.
enum class ClaimType : std::int32_t { Shop = 0, RV = 1, Tournament = 2, Mission = 3 };

constexpr int kUnlockableContentTypeCount = 3;

} // namespace Kestro
