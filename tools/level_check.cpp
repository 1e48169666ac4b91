// Plays the shipped levels as a player does and reports how often each is won; see kLevelCheckUsage.
#include "LevelCheckDuel.h"
#include "LevelCheckOptions.h"
#include "content/Autoplay.h"
#include "content/GameSetup.h"
#include "content/design/CurvePlot.h"
#include "content/design/DifficultyCurve.h"
#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/SaveFile.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "gameplay/duel/Duel.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/app/App.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Kestro::Tools::CheckPlayer;
using Kestro::Tools::LevelCheckOptions;

// How far from the curve's target a person's win rate may lie, in points.
constexpr int kCurveTolerancePercent = 7;

// A run gives up after this much game time: menus, the shot and the longest level fit well within.
constexpr int kLongestRunFrames = 120 * 60;

// How one run ended. A run that reaches the frame limit before its level ends keeps these
// defaults, so it counts as lost and stopped short.
struct RunOutcome {
    bool won = false;
    bool leftTheTrack = false;       // lost in the water rather than stopped short
    Kestro::Tools::DuelWins duels{}; // against a ghost of each rank band, when they were played
};

// The counts of one level, kept at the level's index. Each run adds to just one of wins,
// stoppedShort and leftTheTrack, so the three sum to runs. Zero runs marks a level that was not
// asked for, which the reports and the verdict skip.
struct LevelTally {
    std::string name;
    int runs = 0, wins = 0, stoppedShort = 0, leftTheTrack = 0;
    Kestro::Tools::DuelTally duels;
};

// Expert leaves the switch for the last return, so a value is returned whatever comes in, and with
// no default label a compiler can warn about a player added later.
Kestro::PlayerStyle StyleOf(CheckPlayer player) {
    switch (player) {
    case CheckPlayer::Human:
        return Kestro::PlayerStyle::Human();
    case CheckPlayer::Straight:
        return Kestro::PlayerStyle::StraightFullPull();
    case CheckPlayer::Novice:
        return Kestro::PlayerStyle::Novice();
    case CheckPlayer::Expert:
        break;
    }
    return Kestro::PlayerStyle::Expert();
}

// The name goes into the table, the plot and the JSON report's "player" field.
const char* PlayerName(CheckPlayer player) {
    switch (player) {
    case CheckPlayer::Human:
        return "human";
    case CheckPlayer::Straight:
        return "straight";
    case CheckPlayer::Novice:
        return "novice";
    case CheckPlayer::Expert:
        break;
    }
    return "expert";
}

// A save of a player whose next level is `index`: the game starts there, as after that many wins.
bool WriteSaveAt(const std::filesystem::path& dir, int index) {
    // The index counts from 0: with index 4 both counters are 4 and the fifth level is next.
    Kestro::SavedDatas record;
    record.levelProgression = index;
    record.totalLevelDoneCount = index;
    return Kestro::SaveFile(dir / Kestro::SaveFile::kFileName).Write(record);
}

// Null until an object with a ScreenBot is in the world, so the caller asks again each frame. The
// pointer is borrowed from that component and must not outlive the world.
Kestro::LevelBot* FindBot(Engine::World& world) {
    for (const auto& object : world.objects())
        if (auto* screens = object->GetComponent<Kestro::ScreenBot>()) return &screens->levelBot();
    return nullptr;
}

// One line of the trace: time, place along and across the track, speed, wheel speed, game state.
void TraceCar(int frame) {
    // Each link of this chain can be missing while menus are shown or a level is loading, so each
    // is tested before the next is used.
    Kestro::GameManager* manager = Kestro::GameManager::Instance();
    Kestro::Level* level = manager ? manager->level() : nullptr;
    Kestro::CarController* car = level ? level->car() : nullptr;
    Kestro::TrackLayout* layout = level ? level->GetComponent<Kestro::TrackLayout>() : nullptr;
    // Nothing is printed until the car is driving, which keeps the menus and the wait before the
    // shot out of the trace.
    if (!car || !layout || !car->m_rb || !car->m_isDriving) return;
    const Engine::Vector3 position = car->transform().position();
    // x is the distance along the track and y the distance to its side, to be read against the
    // half width printed with it.
    const Engine::Vector2 place = layout->path.Project(position);
    const Engine::Vector3 velocity = car->m_rb->velocity();
    const Engine::Vector3 forward = car->transform().forward();
    // Angles come from atan2(x, z), so 0 degrees points along +z and a forward of (1, 0, 0) gives
    // 90. Heading is where the car points and travel where it moves; the gap between them is its
    // slide. Time is the frame over 60: frame 90 prints as 1.50.
    std::printf("t %5.2f along %6.1f side %5.2f (half width %.1f) speed %5.1f heading %6.1f travel %6.1f "
                "track %6.1f wheel %7.0f steer %5.1f %s\n",
                frame / 60.0, place.x, place.y, layout->path.width() * 0.5f, glm::length(velocity),
                std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg,
                std::atan2(velocity.x, velocity.z) * Engine::Mathf::Rad2Deg, layout->path.HeadingAt(place.x),
                car->m_maxAcceration,
                car->m_wheels.empty() || !car->m_wheels[0].collider ? 0.f
                                                                    : car->m_wheels[0].collider->steerAngle(),
                Kestro::GameStateName(manager->gameState()));
}

// One run of the real game from a save set to level `index`, on a data directory of its own: the bot,
// in the player's style, is put in at the scene's load as --autoplay does, taps its way into the level
// and plays it once.
RunOutcome PlayOnce(int index, std::uint64_t seed, CheckPlayer player, bool duels, bool trace = false) {
    // A new directory for each run, so no run starts from the progress another one saved.
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-check-");
    RunOutcome outcome;
    if (WriteSaveAt(dir, index)) {
        Engine::AppOptions options;
        options.headless = true;
        options.seed = seed;
        options.dataDir = dir.string();
        Engine::App app(options);
        const Kestro::PlayerStyle style = StyleOf(player);
        app.Start([style](Engine::World& world, const Engine::AppOptions& o) {
            Kestro::Content::InstallAutoplay(world, style, 1);
            Kestro::Content::SetupGame(world, o);
        });
        // Filled by the handler below when the level ends and used after the loop; it stays at its
        // default if no level ended.
        Kestro::DuelRules::Side duelSide;
        // What tells one kind of loss from another is read at the moment the level ends, from the
        // car and the duel as they then are. The handler holds references to outcome and duelSide,
        // so it must be gone before they are.
        Engine::Subscription ends = Kestro::GameManager::onLevelEnd.In(app.world()).Add([&](bool won) {
            Kestro::GameManager* manager = Kestro::GameManager::Instance();
            Kestro::Level* level = manager ? manager->level() : nullptr;
            Kestro::CarController* car = level ? level->car() : nullptr;
            // A velocityFactor above 1 at a lost end is what counts as the water; at 1 or below,
            // or with no car, the run counts as stopped short.
            if (!won && car) outcome.leftTheTrack = car->velocityFactor > 1;
            if (const Kestro::Duel* duel = Kestro::Duel::Instance()) duelSide = duel->PlayerSide();
        });
        Kestro::LevelBot* bot = nullptr;
        // Bounded at 120 * 60 = 7200 frames, so a bot that gets stuck ends as a lost run and does
        // not hang the check.
        for (int frame = 0; frame < kLongestRunFrames; ++frame) {
            app.Step();
            // The bot comes with the scene, so it is looked for until found and then kept.
            if (!bot) bot = FindBot(app.world());
            if (bot && bot->finished()) break;
            // Every sixth frame gives ten lines for each second of game time.
            if (trace && frame % 6 == 0) TraceCar(frame);
        }
        // finished() is tested first because front() needs a result to be there. The index is
        // compared too, so a win on some other level does not count for this one.
        outcome.won = bot && bot->finished() && bot->results().front().won &&
                      bot->results().front().levelIndex == index;
        // Worked out before Finish, while the application whose config is read here is still up.
        // The run's own seed and level go in with the player's side.
        if (duels)
            outcome.duels = Kestro::Tools::DuelsAgainstEachBand(
                index, seed, duelSide, Kestro::ApplicationManager::config().meta.duelZoneBonus);
        // Dropped before the shutdown, so a level end raised while the app closes can no longer
        // change the outcome.
        ends.Reset();
        app.Finish();
    }
    // The overload with an error code does not throw: a directory that cannot be removed must not
    // cost a run already played.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return outcome;
}

// The levels' names, from one start of the game on a directory of its own.
std::vector<std::string> LevelNames() {
    // A fresh directory here too, so the probe neither reads nor changes a player's save.
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-check-");
    std::vector<std::string> names;
    try {
        Engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        Engine::App probe(options);
        probe.Start(Kestro::Content::SetupGame);
        // The order matters: a name's position is the level index used by the tasks, the tallies
        // and the saves.
        for (const Engine::Prefab& level : Kestro::ApplicationManager::assets().levels())
            names.push_back(level.name);
        probe.Finish();
    } catch (...) {
        // Removed here as well, since a bad game file makes the start throw; the same exception
        // then goes on to main, where its type decides the exit code.
        std::filesystem::remove_all(dir);
        throw;
    }
    std::filesystem::remove_all(dir);
    return names;
}

// A level, counted from 0, and the seed of one run on it, counted from 1.
struct Task {
    int level;
    int seed;
};

// Plays the tasks, in `jobs` processes at once; the outcomes in the tasks' order.
std::vector<RunOutcome> PlayAll(const std::vector<Task>& tasks, CheckPlayer player, bool duels, int jobs) {
    // Sized up front, so that each outcome goes to its task's index whichever process played it.
    std::vector<RunOutcome> outcomes(tasks.size());
    // With one job everything runs in this process: no fork, no files.
    if (jobs <= 1) {
        for (std::size_t i = 0; i < tasks.size(); ++i)
            outcomes[i] = PlayOnce(tasks[i].level, static_cast<std::uint64_t>(tasks[i].seed), player, duels);
        return outcomes;
    }
    // Each child plays every jobs-th task and writes one line per task to a file of its own.
    const std::filesystem::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-check-jobs-");
    // Only forks that succeeded are listed, and each of them is waited for below.
    std::vector<pid_t> children;
    for (int job = 0; job < jobs; ++job) {
        // A child works on a copy of this process's memory, so what it wrote into outcomes would
        // not be seen here; hence the files.
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::ofstream out(dir / std::to_string(job));
            // With 3 jobs, job 1 plays tasks 1, 4, 7 and so on. Runs of one level are neighbours
            // in the list, so a slow level is shared among the jobs. A job numbered past the last
            // task writes an empty file.
            for (std::size_t i = static_cast<std::size_t>(job); i < tasks.size();
                 i += static_cast<std::size_t>(jobs)) {
                const RunOutcome o =
                    PlayOnce(tasks[i].level, static_cast<std::uint64_t>(tasks[i].seed), player, duels);
                // The task's index leads the line, so the parent can place it without knowing how
                // the tasks were dealt out.
                out << i << ' ' << o.won << ' ' << o.leftTheTrack;
                for (bool duel : o.duels)
                    out << ' ' << duel;
                out << '\n';
            }
            // Closing first writes out the last lines and lets the stream's state tell whether
            // they went through. _exit then skips destructors and exit handlers that belong to the
            // parent, and does not print the parent's buffered output a second time.
            out.close();
            ::_exit(out ? 0 : 1);
        }
        // A fork that failed adds no child; its tasks stay unseen and are caught below.
        if (pid > 0) children.push_back(pid);
    }
    bool allDone = true;
    // Waits for every child even after one has failed, so none is still writing when the files are
    // read and their directory is removed.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal fails this as surely as one with a non-zero exit code.
        allDone &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Marks the tasks that have a line; without it, a missing run would pass for a loss, as the
    // default outcome is one.
    std::vector<bool> seen(tasks.size(), false);
    for (int job = 0; job < jobs; ++job) {
        std::ifstream in(dir / std::to_string(job));
        std::size_t i = 0;
        int won = 0, left = 0;
        std::array<int, Kestro::Tools::kRankBandCount> duel{};
        // Takes six numbers a line and must match what the child writes. "7 1 0 1 1 0" is task 7:
        // won, not in the water, duels won against the first two bands and lost against the third.
        // A change in the number of bands must be made here too.
        while (in >> i >> won >> left >> duel[0] >> duel[1] >> duel[2])
            if (i < tasks.size()) {
                outcomes[i] = {won != 0, left != 0, {duel[0] != 0, duel[1] != 0, duel[2] != 0}};
                seen[i] = true;
            }
    }
    // Before the throw below, so that a failed check leaves no directory behind.
    std::filesystem::remove_all(dir);
    for (bool s : seen)
        allDone &= s;
    // One run short is enough to give up: a win rate over fewer runs than asked would look like a
    // real one.
    if (!allDone) throw std::runtime_error("a worker process of the check did not finish its runs");
    return outcomes;
}

// Writes one line for each level played, its number counted from 1.
void PrintTable(const std::vector<LevelTally>& tallies, CheckPlayer player) {
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const LevelTally& t = tallies[i];
        if (t.runs == 0) continue;
        std::printf("level %2zu %-20s %s: %3d / %d won (%3.0f %%), stopped short %d, left the track %d\n",
                    i + 1, t.name.c_str(), PlayerName(player), t.wins, t.runs, 100.0 * t.wins / t.runs,
                    t.stoppedShort, t.leftTheTrack);
    }
}

// The same counts as the table plus the curve's target and the duels. level_gen parses this text
// and reads "wins" and "winRate" from the first entry of "levels", so those keys and their places
// must stay.
nlohmann::ordered_json JsonReport(const std::vector<LevelTally>& tallies, CheckPlayer player, int runs) {
    nlohmann::ordered_json report;
    report["player"] = PlayerName(player);
    report["runsPerLevel"] = runs;
    // The balance covers the levels together, so it takes every tally, the unplayed ones with
    // their empty counts included.
    std::vector<Kestro::Tools::DuelTally> duels;
    for (const LevelTally& t : tallies)
        duels.push_back(t.duels);
    report["duelBalance"] = Kestro::Tools::DuelBalanceJson(duels);
    report["levels"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const LevelTally& t = tallies[i];
        // Also keeps the win rate below from dividing by zero.
        if (t.runs == 0) continue;
        // The curve counts places from 1, the tallies from 0. Its percentage is divided by 100 so
        // that target and winRate are both shares: 65 becomes 0.65.
        const Kestro::Content::CurvePoint point = Kestro::Content::CurveAt(static_cast<int>(i + 1));
        report["levels"].push_back({{"level", i + 1},
                                    {"name", t.name},
                                    {"runs", t.runs},
                                    {"wins", t.wins},
                                    {"winRate", static_cast<double>(t.wins) / t.runs},
                                    {"stoppedShort", t.stoppedShort},
                                    {"leftTheTrack", t.leftTheTrack},
                                    {"target", point.targetPercent / 100.0},
                                    {"breather", point.breather},
                                    {"duel", Kestro::Tools::DuelJson(t.duels)}});
    }
    return report;
}

// Writes a save for a person to start from and returns the exit code: 0 when written, 2 when
// refused.
int MakeSave(const LevelCheckOptions& options) {
    const std::filesystem::path dir = options.makeSaveIn;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A player's save is never written over.
    if (std::filesystem::exists(dir / Kestro::SaveFile::kFileName, error)) {
        std::fprintf(stderr, "level_check: %s already holds a save; give a directory without one\n",
                     dir.string().c_str());
        return 2;
    }
    // options.level counts from 0, as the save does; only the message adds one.
    if (!WriteSaveAt(dir, options.level)) {
        std::fprintf(stderr, "level_check: cannot write a save into %s\n", dir.string().c_str());
        return 2;
    }
    std::printf("a save set to level %d is in %s\n", options.level + 1, dir.string().c_str());
    return 0;
}

// Plays every asked level `runs` times with `player` and counts how each run ended.
std::vector<LevelTally> Tally(const LevelCheckOptions& options, CheckPlayer player, int runs,
                              const std::vector<std::string>& names) {
    // One task for each level and seed, in level order. Seeds run from 1 to runs for every level
    // and player, so a repeated check plays the same seeds: 12 levels at 100 runs make 1200 tasks.
    std::vector<Task> tasks;
    for (int level = 0; level < static_cast<int>(names.size()); ++level) {
        // A level below zero means all of them.
        if (options.level >= 0 && level != options.level) continue;
        for (int seed = 1; seed <= runs; ++seed)
            tasks.push_back({level, seed});
    }
    // Duels are played only for the JSON report, as the table does not show them.
    const std::vector<RunOutcome> outcomes = PlayAll(tasks, player, options.json, options.jobs);
    // Sized for every level, not only the asked ones, so an index here is always the level's own.
    std::vector<LevelTally> tallies(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        tallies[i].name = names[i];
    // Outcomes come back in the tasks' order, so the same i names a task and its result.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        LevelTally& t = tallies[static_cast<std::size_t>(tasks[i].level)];
        t.runs += 1;
        t.wins += outcomes[i].won ? 1 : 0;
        // The conditional picks the counter itself, and the += 1 goes to the one picked.
        if (!outcomes[i].won) (outcomes[i].leftTheTrack ? t.leftTheTrack : t.stoppedShort) += 1;
        if (options.json) t.duels.Add(outcomes[i].duels);
    }
    return tallies;
}

// Whether the levels played are as hard as they should be for this player; the exit code follows
// from it. A straight full pull may win the first two levels and none after them, while other
// players must win each level at least once. A person's rate must also lie near the curve.
bool Holds(const std::vector<LevelTally>& tallies, CheckPlayer player) {
    bool holds = true;
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (tallies[i].runs == 0) continue;
        if (player == CheckPlayer::Straight)
            holds &= i < 2 || tallies[i].wins == 0;
        else
            holds &= tallies[i].wins > 0;
        if (player == CheckPlayer::Human) {
            // With a target of 80 and 100 runs, 73 to 87 wins hold and 72 or 88 do not, as both
            // ends of the 7 points count as inside.
            const double percent = 100.0 * tallies[i].wins / tallies[i].runs;
            holds &= std::abs(percent - Kestro::Content::CurveAt(static_cast<int>(i + 1)).targetPercent) <=
                     kCurveTolerancePercent;
        }
    }
    return holds;
}

// Returns 1 when a level does not hold, after the report has been printed; level_gen relies on
// this and reads the report on 0 and 1 alike.
int Check(const LevelCheckOptions& options, const std::vector<std::string>& names) {
    const std::vector<LevelTally> tallies = Tally(options, options.player, options.runs, names);
    if (options.json)
        std::printf("%s\n", JsonReport(tallies, options.player, options.runs).dump(2).c_str());
    else
        PrintTable(tallies, options.player);
    return Holds(tallies, options.player) ? 0 : 1;
}

// Every player model over the same levels, drawn as one curve.
int Plot(const LevelCheckOptions& options, const std::vector<std::string>& names) {
    std::vector<Kestro::Content::CurveSeries> series;
    nlohmann::ordered_json reports = nlohmann::ordered_json::array();
    // Gathers the verdict over the players, so one that fails does not stop the rest from being
    // drawn.
    bool holds = true;
    for (CheckPlayer player :
         {CheckPlayer::Human, CheckPlayer::Novice, CheckPlayer::Expert, CheckPlayer::Straight}) {
        // The straight pull plays the same way every time; the expert rarely loses.
        const int runs = player == CheckPlayer::Straight ? 1
                         : player == CheckPlayer::Expert ? std::min(options.runs, 20)
                                                         : options.runs;
        const std::vector<LevelTally> tallies = Tally(options, player, runs, names);
        // A first-time player is drawn to be seen; losing a hard level outright is what one does.
        if (player != CheckPlayer::Novice) holds &= Holds(tallies, player);
        if (options.json)
            reports.push_back(JsonReport(tallies, player, runs));
        else
            PrintTable(tallies, player);
        // The reference is good only until the next emplace_back, which may move the series; it is
        // not used past this pass of the loop.
        Kestro::Content::CurveSeries& line = series.emplace_back();
        line.player = PlayerName(player);
        // A level that was not played gives no value, which differs from a rate of zero.
        for (const LevelTally& t : tallies)
            line.winRates.push_back(t.runs ? std::optional<double>(static_cast<double>(t.wins) / t.runs)
                                           : std::nullopt);
    }
    // With --json the plot prints an array of one report per player, where a plain check prints a
    // single object.
    if (options.json) std::printf("%s\n", reports.dump(2).c_str());
    const std::string svg =
        Kestro::Content::CurvePlotSvg(series, static_cast<int>(names.size()), kCurveTolerancePercent);
    // A plot that cannot be written gives 2 whatever the levels did, so the caller does not take
    // it for a verdict on them.
    if (!Engine::WriteFileAtomically(options.plotFile, svg)) {
        std::fprintf(stderr, "level_check: cannot write %s\n", options.plotFile.c_str());
        return 2;
    }
    return holds ? 0 : 1;
}

// The game's assets with the level files of `levels` in place of its own; the rest are links.
std::filesystem::path AssetsWithLevels(const std::filesystem::path& levels) {
    namespace fs = std::filesystem;
    // Checked before the directory is made, so a wrong path leaves nothing to clean up.
    if (!fs::is_directory(levels)) throw Engine::DataError(levels.string() + ": no such level directory");
    const fs::path dir = Engine::CreatePrivateTemporaryDirectory("frostshot-check-assets-");
    // The game's own "levels" is passed over to leave that name free for the link below. Targets
    // are made absolute because a relative one would be looked up from the link's own directory.
    for (const fs::directory_entry& entry : fs::directory_iterator(Engine::AssetDirectory::path()))
        if (entry.path().filename() != "levels")
            fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
    fs::create_directory_symlink(fs::absolute(levels), dir / "levels");
    // The caller owns the directory and has to remove it; main does so through RemovedAtEnd.
    return dir;
}

// Picks the one thing to do, in this order: make a save, trace one run, draw the plot, or check.
// The names are read first, because the range of a level can only be judged by how many there are.
int Run(const LevelCheckOptions& options) {
    const std::vector<std::string> names = LevelNames();
    if (const std::string error = Kestro::Tools::LevelOutOfRange(options, static_cast<int>(names.size()));
        !error.empty()) {
        std::fprintf(stderr, "level_check: %s\n", error.c_str());
        return 2;
    }
    if (!options.makeSaveIn.empty()) return MakeSave(options);
    // A trace plays a single run in this process, without duels, and its exit code says whether
    // that run was won.
    if (options.traceSeed > 0) {
        const bool won = PlayOnce(options.level, static_cast<std::uint64_t>(options.traceSeed),
                                  options.player, false, true)
                             .won;
        std::printf("level %d seed %d: %s\n", options.level + 1, options.traceSeed, won ? "won" : "lost");
        return won ? 0 : 1;
    }
    return options.plotFile.empty() ? Check(options, names) : Plot(options, names);
}

// A directory of the check's own, removed however the check ends.
struct RemovedAtEnd {
    // Empty when the game's own levels are used, and then nothing is removed. remove_all deletes
    // links without following them, so the assets they point to stay. The error code keeps the
    // destructor from throwing.
    std::filesystem::path dir;
    ~RemovedAtEnd() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Leaves out the program's name, and copes with an argc of 0, where there is none.
    const Kestro::Tools::LevelCheckParse parsed = Kestro::Tools::ParseLevelCheckOptions(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "level_check: %s\n%s", parsed.error.c_str(), Kestro::Tools::kLevelCheckUsage);
        return 2;
    }
    const LevelCheckOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(Kestro::Tools::kLevelCheckUsage, stdout);
        return 0;
    }
    // Leaves only errors in the log, so the many starts of the game do not bury the report.
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    // Declared outside the try, so the links last through every run and go when main returns,
    // after an exception too.
    RemovedAtEnd ownAssets;
    try {
        if (!options.levelsDir.empty()) {
            ownAssets.dir = AssetsWithLevels(options.levelsDir);
            // Must come before Run: the names and the runs load from this directory, and forked
            // workers inherit the setting.
            Engine::AssetDirectory::Set(ownAssets.dir);
        }
        return Run(options);
    } catch (const Engine::DataError& error) {
        // Bad game data ends with 2 and other failures with 1, so this handler stands before the
        // general one.
        std::fprintf(stderr, "level_check: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_check: %s\n", error.what());
        return 1;
    }
}
