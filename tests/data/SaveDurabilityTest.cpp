// The save survives what ends a game without warning: a process killed in the middle of a save, and
// a disk that fills up. Each runs the real save path in a child process.
#include "data/SaveFile.h"
#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStream.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Kestro {
namespace {

namespace fs = std::filesystem;

// The n-th record a player could have: every field follows n, and the sizes change with it, so a
// record mixed from two saves or cut short cannot pass for one.
SavedDatas RecordFor(std::uint64_t n) {
    SavedDatas record;
    record.softCurrency = n;
    record.hardCurrency = n * 3;
    record.sessionCount = static_cast<std::uint32_t>(n % 100000);
    record.keyCount = static_cast<int>(n % 7);
    record.playerName = "P" + std::string(n % kPlayerNameMaxCharacters, static_cast<char>('A' + n % 26));
    std::vector<int> owned;
    for (std::uint64_t i = 0; i <= n % 300; ++i)
        owned.push_back(static_cast<int>(i * 7 + n % 5));
    record.unlockableContentDataList =
        std::vector<UnlockableContentData>{{0, owned}, {1, std::vector<int>{0}}};
    return record;
}

// The record on disk, read as the game reads it at start-up.
std::optional<SavedDatas> LoadedRecord(const fs::path& file) {
    SavedDatas record;
    if (SaveFile(file).Load(record) != SaveFile::LoadOutcome::Loaded) return std::nullopt;
    return record;
}

[[noreturn]] void SaveForever(const fs::path& file, std::uint64_t first) {
    for (std::uint64_t n = first;; ++n)
        SaveFile(file).Write(RecordFor(n));
}

TEST(SaveDurability, AChildKilledAtRandomMomentsWhileSavingAlwaysLeavesAWholeSave) {
    constexpr int kKills = 300;
    Testing::TempDirectory directory;
    const fs::path file = directory.path() / "product.sav";
    ASSERT_TRUE(SaveFile(file).Write(RecordFor(0)));
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    std::uint64_t last = 0;
    int torn = 0, midWrite = 0, progressed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file, last + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die by the kill";
        midWrite += fs::exists(Engine::AtomicTemporaryPath(file)) ? 1 : 0;
        const std::optional<SavedDatas> record = LoadedRecord(file);
        if (!record || !(*record == RecordFor(record->softCurrency)) || record->softCurrency < last) {
            ++torn;
            ADD_FAILURE() << "kill " << kill << ": the save is not one whole record the child wrote";
            break;
        }
        progressed += record->softCurrency > last ? 1 : 0;
        last = record->softCurrency;
    }
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(Engine::AsideCopies(file, SaveFile::kCorruptLabel).empty());
    EXPECT_GT(progressed, 0) << "the children must have saved something between the kills";
    std::cout << "[ crash    ] " << kKills << " kills, " << midWrite << " during a write, " << progressed
              << " with a newer record, " << torn << " torn; last record " << last << "\n";
}

// Runs `check` in a child and returns what it found wrong (empty when all held).
std::string InChild(const std::function<std::string()>& check) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string found = check();
        ::write(pipe[1], found.data(), found.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string found;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) found += " (the child died by signal " + std::to_string(WTERMSIG(status)) + ")";
    return found;
}

// A tiny disk of its own in a mount namespace of the child's, when the system lets it have one.
bool MountTinyDisk(const fs::path& at) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("frostshot-full", at.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
}

// Fills what is left of the disk holding `directory`.
void FillUp(const fs::path& directory) {
    const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

// The player's data saved on a disk with no room left: every save fails, the last good one stays
// and loads, the data stays unsaved, and once there is room the next save writes it.
std::string FullDiskKeepsTheLastGoodSave(const fs::path& directory, bool tinyDisk) {
    std::string found;
    const auto expect = [&](bool held, const char* what) {
        if (!held) found += std::string(what) + "; ";
    };
    Testing::TestContent content; // its own directory; the save of this check goes to `directory`
    Engine::DataDirectory::Set(directory);
    Engine::Preferences::Load();
    GameDatas datas(*content.config, *content.assets);
    datas.LoadDatas();
    datas.setSoftCurrency(100);
    datas.SaveDatas();
    const fs::path file = directory / SaveFile::kFileName;
    const std::string good = Testing::ReadBytes(file);
    expect(!datas.dirty && !good.empty(), "the first save is written");
    std::optional<rlimit> saved;
    if (tinyDisk) {
        FillUp(directory);
    } else {
        // No disk of our own: writes that fail part-way, as a full disk makes them.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        saved = limit;
        limit.rlim_cur = good.size() / 2;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        datas.setSoftCurrency(200 + attempt);
        datas.setPlayerName(std::string(kPlayerNameMaxCharacters, 'W'));
        Engine::Log::StartCapture();
        datas.SaveDatas();
        const bool logged = Engine::Log::StopCapture().find("could not be written") != std::string::npos;
        // The saves after it fail alike, once a second: the log says so once.
        expect(logged == (attempt == 0),
               "a failed save is logged when the failures begin, not at each retry");
        expect(datas.dirty, "a failed save leaves the data unsaved");
        expect(datas.saveStatus() == GameDatas::SaveStatus::Failing, "a failed save is shown to the player");
        expect(Testing::ReadBytes(file) == good, "the last good save is untouched");
        expect(!fs::exists(Engine::AtomicTemporaryPath(file)), "no partial file is left");
    }
    const std::optional<SavedDatas> kept = LoadedRecord(file);
    expect(kept && kept->softCurrency == 100, "the last good save loads whole");
    if (tinyDisk)
        fs::remove(directory / "filler");
    else
        ::setrlimit(RLIMIT_FSIZE, &*saved);
    datas.SaveDatas();
    expect(!datas.dirty, "with room again the next save gets through");
    expect(datas.saveStatus() == GameDatas::SaveStatus::Saving,
           "the player's line goes once saves get through");
    const std::optional<SavedDatas> after = LoadedRecord(file);
    expect(after && after->softCurrency == 202, "the newest values reach the disk");
    return found;
}

TEST(SaveDurability, AFullDiskKeepsTheLastGoodSaveAndTheNextSaveWithRoomWritesTheNewest) {
    Testing::TempDirectory directory;
    const fs::path disk = directory.path() / "disk";
    fs::create_directory(disk);
    std::signal(SIGXFSZ, SIG_IGN); // the child inherits it, as the game sets it for itself
    bool tinyDisk = false;
    // Whether a tiny disk can be had is asked in a child too, so this process keeps its own mounts.
    tinyDisk = InChild([&] { return MountTinyDisk(disk) ? std::string() : std::string("no"); }).empty();
    const std::string found = InChild([&] {
        if (tinyDisk && !MountTinyDisk(disk)) return std::string("the tiny disk went away");
        return FullDiskKeepsTheLastGoodSave(disk, tinyDisk);
    });
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(found, "");
    std::cout << "[ full disk] "
              << (tinyDisk ? "a 64 KiB tmpfs filled up" : "writes cut short by a file size limit") << "\n";
}

} // namespace
} // namespace Kestro

namespace Kestro {
namespace {

// One fault of the storage a session can meet. The player's save (and preferences) are in the folder
// before the start; `prepare` sets the fault up before the start, `during` once it is running; the
// session then earns coins and saves. Whatever happens, the player's files are what they were, or a
// copy of them is kept aside, and the player is told: by the save status the screens show or, for a
// file the game could read and kept aside, by a warning naming the field.
struct StorageFault {
    const char* name;
    std::string save; // the player's file as it is before the start
    std::function<void(const fs::path& folder)> prepare;
    std::function<void(const fs::path& folder)> during;
    std::optional<GameDatas::SaveStatus> status; // what the player is shown, when the session cannot save
    const char* warning = nullptr;               // else: the field the warning names
    bool asNobody = false;                       // root writes anywhere: the session runs as nobody
    const char* preferences = R"({"muM46mbgv4674mblh353": 1})";
    bool saveWritten = false; // only the preferences fail: the save takes the session's coins
};

std::string Stream(const std::string& json) {
    return Engine::EncodeStringStream(json);
}

// The original bytes are at the file's place or in a copy beside it.
bool KeptSomewhere(const fs::path& file, const std::string& original) {
    if (Testing::ReadBytes(file) == original) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(file.filename().string() + ".", 0) == 0 &&
            entry.is_regular_file() && Testing::ReadBytes(entry.path()) == original)
            return true;
    return false;
}

std::string RunSessionWithFault(const StorageFault& fault, const fs::path& folder) {
    std::string found;
    const auto expect = [&](bool held, const std::string& what) {
        if (!held) found += what + "; ";
    };
    const fs::path save = folder / SaveFile::kFileName, prefs = folder / "prefs.json";
    if (fault.asNobody) {
        constexpr uid_t kNobody = 65534;
        if (::chown(folder.c_str(), kNobody, kNobody) != 0 || ::chown(save.c_str(), kNobody, kNobody) != 0 ||
            ::chown(prefs.c_str(), kNobody, kNobody) != 0 ||
            ::chown((folder / "instance.lock").c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 ||
            ::setuid(kNobody) != 0)
            return "cannot become nobody";
    }
    Testing::TestContent content; // the catalogue; the session's folder is `folder`
    if (fault.prepare) fault.prepare(folder);
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::Log::StartCapture();
    Engine::DataDirectory::Set(folder);
    Engine::Preferences::Load();
    GameDatas datas(*content.config, *content.assets);
    datas.LoadDatas();
    if (fault.during) fault.during(folder);
    datas.setSoftCurrency(4321);
    datas.setMusicVolume(0.25f);
    datas.SaveDatas();
    datas.SaveDatas(); // the retry a second later
    const std::string log = Engine::Log::StopCapture();
    if (fault.saveWritten) {
        const std::optional<SavedDatas> written = LoadedRecord(save);
        expect(written && written->softCurrency == 4321, "the save holds the session's coins");
    } else {
        // The start rewrites a save it read whole; that holds the same coins, never the session's.
        const std::optional<SavedDatas> inPlace = LoadedRecord(save);
        expect(KeptSomewhere(save, fault.save) || (inPlace && inPlace->softCurrency == 250),
               "the player's save is neither in place nor kept aside");
    }
    // The preferences are saved beside a save that cannot be: the file may hold the session's choice.
    expect(KeptSomewhere(prefs, fault.preferences) ||
               Testing::ReadBytes(prefs).find(R"("387649jvukg3563jv2gvhjkh": 0.25)") != std::string::npos,
           "the player's preferences are neither in place nor kept aside");
    if (fault.status) {
        expect(datas.saveStatus() == *fault.status,
               "the save status is " + std::to_string(static_cast<int>(datas.saveStatus())));
        expect(datas.dirty, "the data is still marked unsaved");
    }
    if (fault.warning)
        expect(log.find(fault.warning) != std::string::npos && log.find("kept as") != std::string::npos,
               std::string("no warning names ") + fault.warning + " and the copy: " + log);
    return found;
}

TEST(StorageFaults, ThePlayersFilesAreKeptAndThePlayerToldWhateverTheStorageDoes) {
    using Status = GameDatas::SaveStatus;
    const std::string good = Stream(R"({"softCurrency":250,"playerName":"ANNA"})");
    const std::string hugeName =
        Stream(R"({"softCurrency":12.5,"playerName":")" + std::string(600000, 'N') + R"("})");
    const auto folderAt = [](const char* name) {
        return [name](const fs::path& folder) { fs::create_directory(folder / name); };
    };
    const StorageFault faults[] = {
        {"full disk while copying aside",
         hugeName,
         [](const fs::path&) {
             const rlimit limit{64 * 1024, 64 * 1024};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         {},
         Status::Blocked},
        {"every copy name taken",
         Stream(R"({"softCurrency":12.5,"keyCount":2})"),
         [](const fs::path& folder) {
             Testing::WriteBytes(folder / "product.sav.corrupt-99991231-235959-99", "an old copy");
         },
         {},
         Status::Blocked},
        {"a folder at the save's temporary name", good, folderAt("product.sav.tmp"), {}, Status::Failing},
        {"a folder at the preferences' temporary name",
         good,
         folderAt("prefs.json.tmp"),
         {},
         Status::Failing,
         nullptr,
         false,
         R"({"muM46mbgv4674mblh353": 1})",
         true},
        {"a read-only folder with a stale lock",
         good,
         [](const fs::path& folder) { ::chmod(folder.c_str(), 0500); },
         {},
         Status::Failing,
         nullptr,
         true},
        {"the lock deleted while playing",
         good,
         {},
         [](const fs::path& folder) { fs::remove(folder / "instance.lock"); },
         Status::LockLost},
        {"the lock replaced while playing",
         good,
         {},
         [](const fs::path& folder) {
             fs::remove(folder / "instance.lock");
             Testing::WriteBytes(folder / "instance.lock", "");
         },
         Status::LockLost},
        {"a key given twice",
         Stream(R"({"softCurrency":250,"softCurrency":9000})"),
         {},
         {},
         {},
         "softCurrency"},
        {"a worn item the catalogue lacks",
         Stream(
             R"({"unlockableContentDataList":[{"currentUnlockableContentID":2147483647,"unlockedContentList":[0]}]})"),
         {},
         {},
         {},
         "currentUnlockableContentID"},
        {"preferences of the wrong type",
         good,
         {},
         {},
         {},
         "muM46mbgv4674mblh353",
         false,
         R"({"muM46mbgv4674mblh353": "on", "387649jvukg3563jv2gvhjkh": 7.5})",
         true},
    };
    std::signal(SIGXFSZ, SIG_IGN); // the children inherit it, as the game sets it for itself
    for (const StorageFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Testing::TempDirectory place;
        const fs::path folder = place.path() / "data";
        fs::create_directory(folder);
        Testing::WriteBytes(folder / SaveFile::kFileName, fault.save);
        Testing::WriteBytes(folder / "prefs.json", fault.preferences);
        Testing::WriteBytes(folder / "instance.lock", ""); // left by an earlier run
        ::chmod(place.path().c_str(), 0755);
        EXPECT_EQ(InChild([&] { return RunSessionWithFault(fault, folder); }), "");
        ::chmod(folder.c_str(), 0700);
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

} // namespace
} // namespace Kestro
