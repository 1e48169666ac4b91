/*
 * Moves the settings between the preference store and a plain struct. Loading starts from the
 * defaults and replaces those whose key is stored; saving sets the values first and then flushes
 * them together, and only the flush reports failure.
 */
#include "data/PlayerPrefDatas.h"

#include "platform/storage/Preferences.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

namespace {
using Engine::Preferences;

void ReadBool(const char* key, bool& value) {
    // Booleans are stored as integers, and any value but 0 reads as true.
    if (Preferences::HasKey(key)) value = Preferences::GetInt(key, value ? 1 : 0) != 0;
}

void ReadVolume(const char* key, float& value) {
    if (!Preferences::HasKey(key)) return;
    const float stored = Preferences::GetFloat(key, value);
    // The finite test comes first because clamping lets a NaN through: its comparisons are all
    // false.
    if (std::isfinite(stored)) value = std::clamp(stored, 0.f, 1.f);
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

bool PlayerPrefDatas::Save() const {
    Preferences::SetInt(PlayerPrefKey::SoundActive, soundActive ? 1 : 0);
    Preferences::SetInt(PlayerPrefKey::VibrationActive, vibrationActive ? 1 : 0);
    Preferences::SetFloat(PlayerPrefKey::MusicVolume, musicVolume);
    Preferences::SetFloat(PlayerPrefKey::SfxVolume, sfxVolume);
    Preferences::SetInt(PlayerPrefKey::FirstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
    return Preferences::Save();
}

} // namespace Kestro
