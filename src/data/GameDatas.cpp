/*
 * Holds the player's record, preferences and best stars in memory and decides when they may reach
 * the disk. LoadDatas reads them, repairs the record against the catalogue and then announces
 * completion. RequestSave marks a change in `dirty`, which SaveDatas clears only once both the
 * record and the preferences are written. MayWrite guards the writes by checking that this run
 * still owns the data folder, and NoteSaveResult turns each outcome into the save status and a log
 * line. A blocked save file stays untouched, while the preferences are still saved.
 */
#include "data/GameDatas.h"

#include "core/GameAssets.h"
#include "core/UtcClock.h"
#include "data/SaveFile.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"

#include <utility>

namespace Kestro {

namespace {
// Lets unlockableContentDataArray return a reference even while the record holds no list.
const std::vector<UnlockableContentData> kNoOwnership;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Linear in decibels: 1 gives 0 dB, 0.5 gives -40 dB and 0 gives -80 dB, the level
// ApplySoundSettings also uses for mute.
float VolumeToDecibels(float volume) {
    return volume * 80.f - 80.f;
}
} // namespace

void GameDatas::RefuseUnusablePlayerFiles() {
    for (const std::filesystem::path& file :
         {SaveFile::InDataDirectory().path(), Engine::Preferences::filePath()})
        if (const std::optional<std::string> problem = Engine::UnusableFileProblem(file))
            throw Engine::DataError(file.string() + " " + *problem +
                                    "; the game stops rather than play without saving or save over it: make "
                                    "the file readable and writable, or move it away, and start again");
}

// The order matters: the record is written back before it is moved into place, and listeners are
// called last, when the repaired record and the stars are both ready.
void GameDatas::LoadDatas() {
    m_playerPrefDatas = PlayerPrefDatas::Load();
    SavedDatas record;
    const SaveFile file = SaveFile::InDataDirectory();
    const SaveFile::LoadOutcome outcome =
        file.Load(record, [this](const SavedDatas& read) { return OutOfRangeFields(read); });
    // Set when the file on disk could not be used or kept aside. From then on SaveDatas skips the
    // record, and NoteSaveResult leaves the status alone.
    m_saveFileBlocked =
        outcome == SaveFile::LoadOutcome::Unusable || outcome == SaveFile::LoadOutcome::NotKeptAside;
    if (m_saveFileBlocked) m_saveStatus = SaveStatus::Blocked;
    // Asked at once, so a run that may not write says so from its first frame.
    const bool mayWrite = MayWrite();
    // Writes the record back as loaded, before any repair, so a disk that refuses writes shows in
    // the save status at load and not at the first change.
    if (outcome == SaveFile::LoadOutcome::Loaded && mayWrite) {
        std::string error;
        file.Write(record, &error);
        NoteSaveResult(error);
    }
    m_savedDatas = std::move(record);
    RepairSavedDatas();
    m_bestStars.emplace(Engine::DataDirectory::path() / BestStars::kFileName);
    if (m_world) onLoadComplete.In(*m_world).Invoke();
}

// Creates the stars on demand when asked before LoadDatas, which later replaces them with a fresh
// read of the file.
BestStars& GameDatas::bestStars() {
    if (!m_bestStars) m_bestStars.emplace(Engine::DataDirectory::path() / BestStars::kFileName);
    return *m_bestStars;
}

// Names the worn items that lie past the end of their category: with 5 items, index 4 passes and 5
// is reported. Types the catalogue does not hold are skipped, as there is nothing to compare them
// with.
std::vector<std::string> GameDatas::OutOfRangeFields(const SavedDatas& record) const {
    std::vector<std::string> fields;
    if (!record.unlockableContentDataList) return fields;
    const auto& list = *record.unlockableContentDataList;
    for (std::size_t type = 0; type < list.size(); ++type) {
        const UnlockableContentInfo* category = m_assets.Category(static_cast<int>(type));
        if (category && list[type].currentUnlockableContentID >=
                            static_cast<int>(category->unlockableContentArray.size()))
            fields.push_back("unlockableContentDataList[" + std::to_string(type) +
                             "].currentUnlockableContentID (no such item)");
    }
    return fields;
}

// Runs after a load and after a reset, and leaves a complete record unchanged.
void GameDatas::RepairSavedDatas() {
    if (m_savedDatas.playerName.empty()) m_savedDatas.playerName = "PLAYER";
    auto& list = m_savedDatas.unlockableContentDataList;
    if (!list) list.emplace();
    // Only grows the list: with three categories and one saved entry, two are added. Entries
    // beyond the catalogue stay, so their ownership is not lost.
    while (list->size() < m_assets.unlockableContentInfoArray.size())
        list->push_back(UnlockableContentData{});
    for (std::size_t type = 0; type < list->size(); ++type) {
        UnlockableContentData& entry = (*list)[type];
        // Item 0 is owned from the start in every category, which makes index 0 a valid fallback
        // for the worn item below.
        if (!entry.unlockedContentList || entry.unlockedContentList->empty()) entry.unlockedContentList = {0};
        // A worn index the catalogue does not hold would leave the player wearing nothing.
        const UnlockableContentInfo* category = m_assets.Category(static_cast<int>(type));
        if (category &&
            entry.currentUnlockableContentID >= static_cast<int>(category->unlockableContentArray.size()))
            entry.currentUnlockableContentID = 0;
    }
}

void GameDatas::SaveDatas() {
    // When this run may not write, `dirty` stays set, so the change is still pending.
    if (!dirty || !MayWrite()) return;
    std::string saveError, prefsError;
    // A save file that could not be opened or kept aside is the player's: it is never written over.
    const bool written = !m_saveFileBlocked && SaveFile::InDataDirectory().Write(m_savedDatas, &saveError);
    // Tried even if the record was not written, so the settings persist while the save file is
    // blocked.
    const bool prefsWritten = m_playerPrefDatas.Save(&prefsError);
    // One failure keeps both pending, and the next call writes both again.
    dirty = !(written && prefsWritten);
    NoteSaveResult(saveError.empty() ? prefsError : saveError);
}

// Sets the status on refusal but does not restore it on success; a later write without error does
// that in NoteSaveResult.
bool GameDatas::MayWrite() {
    using Ownership = Engine::DataDirectory::Ownership;
    const Ownership ownership = Engine::DataDirectory::CheckOwnership();
    if (ownership == Ownership::Owned) return true;
    const SaveStatus status =
        ownership == Ownership::LockLost ? SaveStatus::LockLost : SaveStatus::InAnotherTab;
    // The exchange stores the new status and compares the old one, so repeated refusals log only
    // once per change.
    if (std::exchange(m_saveStatus, status) == status) return false;
    if (status == SaveStatus::LockLost)
        Engine::Log::Error("the lock file of ", Engine::DataDirectory::path().string(),
                           " was deleted or replaced, so another run may be using the folder: this run "
                           "saves nothing more");
    else
        Engine::Log::Warning("the game is open in another tab, which keeps the progress: this tab saves "
                             "nothing");
    return false;
}

void GameDatas::NoteSaveResult(const std::string& error) {
    if (error.empty()) {
        // Read before the status is overwritten, so recovery is logged once, after a failure only.
        if (m_saveStatus == SaveStatus::Failing) Engine::Log::Info("the player's data is saved again");
        if (!m_saveFileBlocked) m_saveStatus = SaveStatus::Saving;
        m_lastSaveError.clear();
        return;
    }
    // The next saves try again each second: a failure is logged when it begins or changes.
    if (error != m_lastSaveError) Engine::Log::Error(error);
    m_lastSaveError = error;
    if (!m_saveFileBlocked) m_saveStatus = SaveStatus::Failing;
}

bool GameDatas::ResetProgress() {
    const SaveFile file = SaveFile::InDataDirectory();
    if (!MayWrite()) {
        Engine::Log::Error("progress not reset: this run may not write the save file ", file.path().string());
        return false;
    }
    if (m_saveFileBlocked) {
        Engine::Log::Error("progress not reset: the save file ", file.path().string(), " cannot be opened");
        return false;
    }
    std::string error;
    std::optional<std::filesystem::path> aside;
    // The current record is written first, so the copy kept aside includes progress not yet saved.
    // If that write fails, no copy is made and `error` stays empty, which the message below allows
    // for.
    if (file.Write(m_savedDatas)) aside = file.KeepAside(SaveFile::kResetLabel, &error);
    if (!aside) {
        Engine::Log::Error("progress not reset: the save file ", file.path().string(),
                           " could not be kept aside", error.empty() ? "" : ": ", error);
        return false;
    }
    // Launch history, name, rating prompt state and gift date carry over; keeping the gift date
    // means a reset does not bring a second daily gift. The settings live in the preferences and
    // are not touched.
    SavedDatas fresh;
    fresh.lastApplicationLaunchTime = m_savedDatas.lastApplicationLaunchTime;
    fresh.consecutiveDaysLaunches = m_savedDatas.consecutiveDaysLaunches;
    fresh.lastApplicationQuitTime = m_savedDatas.lastApplicationQuitTime;
    fresh.firstApplicationLaunchTime = m_savedDatas.firstApplicationLaunchTime;
    fresh.sessionCount = m_savedDatas.sessionCount;
    fresh.ratePromptShown = m_savedDatas.ratePromptShown;
    fresh.playerName = m_savedDatas.playerName;
    fresh.lastDailyGiftDate = m_savedDatas.lastDailyGiftDate;
    m_savedDatas = std::move(fresh);
    bestStars().StartOver(SaveFile::kResetLabel);
    // The fresh record has no ownership list until this fills it from the catalogue.
    RepairSavedDatas();
    // Without this SaveDatas would return at once if nothing else was pending.
    dirty = true;
    SaveDatas();
    Engine::Log::Info("progress reset to the first level; the old save is kept as ", aside->string());
    return true;
}

// Clears `dirty`, so call it before the first change of a run: an unsaved change made earlier
// would then wait for the next request.
void GameDatas::LoadSettings() {
    ApplySoundSettings();
    dirty = false;
}

// The mixer follows the stored settings; applying them changes nothing to save.
void GameDatas::ApplySoundSettings() const {
    // Muting acts on the master alone, so the music and effects volumes keep their values for when
    // sound returns.
    SetMixerVolume("Master", m_playerPrefDatas.soundActive ? 0.f : -80.f);
    SetMixerVolume("Music", VolumeToDecibels(m_playerPrefDatas.musicVolume));
    SetMixerVolume("Sfx", VolumeToDecibels(m_playerPrefDatas.sfxVolume));
}

const std::vector<UnlockableContentData>& GameDatas::unlockableContentDataArray() const {
    return m_savedDatas.unlockableContentDataList ? *m_savedDatas.unlockableContentDataList : kNoOwnership;
}

void GameDatas::setUnlockableContentDataArray(std::vector<UnlockableContentData> value) {
    m_savedDatas.unlockableContentDataList = std::move(value);
    RequestSave();
}

void GameDatas::RequestSave() {
    // Set before the callback, which may save at once: SaveDatas does nothing while `dirty` is
    // false. Without a callback the change just stays pending.
    dirty = true;
    if (m_requestSave) m_requestSave();
}

std::chrono::sys_seconds GameDatas::lastDailyGiftDate() const {
    return UtcClock::ToDateTime(m_savedDatas.lastDailyGiftDate);
}

bool GameDatas::hasDailyGiftAvailable() const {
    // Widened to signed 64 bits so that a clock set back gives a small negative number; in
    // unsigned 32 bits, 900 minus 1000 would wrap to about 49710 days and grant a gift.
    const std::int64_t elapsed = static_cast<std::int64_t>(UtcClock::Now()) -
                                 static_cast<std::int64_t>(m_savedDatas.lastDailyGiftDate);
    // Counts full 24-hour spans, not calendar days: 86399 seconds give 0 and no gift, 86400 give
    // 1. A stamp of 0 makes the gift available.
    return elapsed / kSecondsPerDay > 0;
}

void GameDatas::UpdateLastDailyGiftDate() {
    setLastDailyGiftDateStamp(m_clock ? m_clock() : UtcClock::Now());
}

// A switch in the settings reaches the disk like any other choice, not only with the next gain.
void GameDatas::setIsSoundActive(bool value) {
    // The setting is stored first because ApplySoundSettings reads the stored preferences, not
    // `value`.
    Keep(m_playerPrefDatas.soundActive, value);
    ApplySoundSettings();
}

void GameDatas::setIsVibrationActive(bool value) {
    Keep(m_playerPrefDatas.vibrationActive, value);
}

void GameDatas::setMusicVolume(float value) {
    Keep(m_playerPrefDatas.musicVolume, value);
    ApplySoundSettings();
}

void GameDatas::setSfxVolume(float value) {
    Keep(m_playerPrefDatas.sfxVolume, value);
    ApplySoundSettings();
}

void GameDatas::setEnableOENotifications(bool value) {
    Set(m_playerPrefDatas.enableOENotifications, value);
}

// The parameter must be one of the mixer's own volume names, which ApplySoundSettings passes as
// literals.
void GameDatas::SetMixerVolume(const char* parameter, float decibels) const {
    m_assets.mixer().SetFloat(parameter, decibels);
}

} // namespace Kestro
