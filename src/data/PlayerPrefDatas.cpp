/*
 * Moves the player's settings between the PlayerPrefDatas structure and the engine's preference
 * store. Load starts from the structure's defaults and lets each stored value replace its own, so
 * a missing or refused key affects no other setting. Save puts values into the store under the
 * same keys, then has the store written.
 */
#include "data/PlayerPrefDatas.h"

#include "platform/storage/Preferences.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kestro {

namespace {
using Engine::Preferences;

// The next save writes the value the game took, so what it could not take is kept aside first.
void Refused(const char* key, const char* why) {
    Preferences::KeepFileAside(std::string("a value it cannot take for '") + key + "' (" + why + ")");
}

// An absent key leaves the default untouched and is not a refusal; any whole number other than 0
// reads as true.
void ReadBool(const char* key, bool& value) {
    const std::optional<Preferences::Type> type = Preferences::TypeOf(key);
    if (!type) return;
    if (*type != Preferences::Type::Int) return Refused(key, "not a whole number");
    value = Preferences::GetInt(key, value ? 1 : 0) != 0;
}

void ReadVolume(const char* key, float& value) {
    const std::optional<Preferences::Type> type = Preferences::TypeOf(key);
    if (!type) return;
    // Only text is refused here; a whole number goes on to GetFloat.
    if (*type == Preferences::Type::String) return Refused(key, "not a number");
    const float stored = Preferences::GetFloat(key, value);
    value = std::clamp(stored, 0.f, 1.f);
    // A difference means the clamp changed the value: a stored 1.5 plays as 1 and the file is kept
    // aside.
    if (value != stored) Refused(key, "out of 0 to 1");
}
} // namespace

PlayerPrefDatas PlayerPrefDatas::Load() {
    PlayerPrefDatas prefs;
    ReadBool(PlayerPrefKey::SoundActive, prefs.soundActive);
    ReadBool(PlayerPrefKey::VibrationActive, prefs.vibrationActive);
    ReadVolume(PlayerPrefKey::MusicVolume, prefs.musicVolume);
    ReadVolume(PlayerPrefKey::SfxVolume, prefs.sfxVolume);
    ReadBool(PlayerPrefKey::EnableOENotifications, prefs.enableOENotifications);
    ReadBool(PlayerPrefKey::FirstTimeOEPopup, prefs.firstTimeOEPopup);
    return prefs;
}

bool PlayerPrefDatas::Save(std::string* error) const {
    Preferences::SetInt(PlayerPrefKey::SoundActive, soundActive ? 1 : 0);
    Preferences::SetInt(PlayerPrefKey::VibrationActive, vibrationActive ? 1 : 0);
    Preferences::SetFloat(PlayerPrefKey::MusicVolume, musicVolume);
    Preferences::SetFloat(PlayerPrefKey::SfxVolume, sfxVolume);
    Preferences::SetInt(PlayerPrefKey::FirstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
    return Preferences::Save(error);
}

} // namespace Kestro
