#pragma once

#include <string>

namespace Kestro {

// The device-level settings, one key each in the engine's preference store.
struct PlayerPrefDatas {
    // The stored key texts; players' stores already hold them.
    struct PlayerPrefKey {
        static constexpr const char* SoundActive = "muM46mbgv4674mblh353";
        static constexpr const char* VibrationActive = "kb457hfj343jbj3535l2";
        static constexpr const char* MusicVolume = "387649jvukg3563jv2gvhjkh";
        static constexpr const char* SfxVolume = "35ljnmh3546754jkbj078jh";
        static constexpr const char* EnableOENotifications = "mihsd5fg74df2gh1df5g7h";
        static constexpr const char* FirstTimeOEPopup = "sfg57d3g496z8edf32g1sdhs";
    };

    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1;
    float musicVolume = 1;
    bool enableOENotifications = false;
    bool firstTimeOEPopup = true;

    // Reads the stored values over the defaults; a volume is clamped to 0..1, a value of another type
    // keeps its default. Either way the store's file is kept aside first, naming the key.
    static PlayerPrefDatas Load();
    // Writes every stored setting but the notifications flag, then flushes the store; false (why in
    // `error`, else in the log) when the store could not be written.
    bool Save(std::string* error = nullptr) const;
};

} // namespace Kestro
