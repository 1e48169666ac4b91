/*
 * Cuts a name by code points, not bytes, so a multi-byte character is never split at the limit.
 */
#include "data/PlayerName.h"

#include "platform/ui/Utf8.h"

namespace Kestro {

std::string BoundedPlayerName(std::string_view name) {
    std::string bounded;
    std::size_t index = 0;
    for (std::size_t count = 0; index < name.size() && count < kPlayerNameMaxCharacters; ++count)
        Engine::Utf8::Append(bounded, Engine::Utf8::Next(name, index));
    return bounded;
}

} // namespace Kestro
