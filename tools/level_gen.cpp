// Writes new levels for the places after the earlier ones, each played by level_check until a person's
// win rate meets the curve; see kLevelGenUsage.
#include "LevelGenOptions.h"
#include "content/CatalogueLoader.h"
#include "content/LevelLoader.h"
#include "content/TrackObjects.h"
#include "content/design/DifficultyCurve.h"
#include "content/design/LevelGrammar.h"
#include "core/GameAssets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/json/JsonFields.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Kestro::Content::CurvePoint;
using Kestro::Content::LevelCandidate;
using Kestro::Content::LevelGrammar;
using Kestro::Tools::LevelGenOptions;

// A kept level lies this close to its target, in points.
constexpr double kKeptWithin = 5;
// Places before this may be won by a full pull straight down (the first levels teach the pull).
constexpr int kFirstPlaceThatNeedsSteering = 6;
constexpr int kExpertRuns = 20, kExpertWinsNeeded = 19;
constexpr int kSearchSteps = 4;

// New kinds of track object and the place each is first met, alone; they join the others after it.
struct Introduction {
    const char* key;
    int place;
};
constexpr Introduction kIntroductions[] = {{"drifts", 26}, {"waddlers", 34}, {"waterGaps", 42}};

// A refusal of the generator: a message and an exit code.
struct GenError {
    std::string message;
    int code;
};

class Generator {
public:
    Generator(const LevelGenOptions& options, fs::path checker, fs::path work)
        : m_options(options), m_checker(std::move(checker)), m_work(std::move(work)) {}

    // The earlier levels: the files the new ones follow, and the kinds of track object met in them.
    void ReadEarlierLevels(const fs::path& directory) {
        for (const fs::path& file : Kestro::Content::LevelLoader::ListDirectory(directory)) {
            // Only the places before the first new one lead up to it.
            if (m_options.first > 0 && static_cast<int>(m_earlier.size()) + 1 >= m_options.first) break;
            const Kestro::Content::LevelDefinition level = Kestro::Content::LevelLoader::LoadFile(file);
            m_names.push_back(level.name);
            for (const auto& obstacle : level.obstacles)
                Meet(Kestro::Content::TrackObjectKindOf(obstacle.kind).key);
            m_earlier.push_back(fs::absolute(file));
        }
    }

    void SetThemeCount(int count) { m_themeCount = count; }

    // Writes the levels; the report of each in `report`.
    void Run(Json& report) {
        m_first = m_options.first > 0 ? m_options.first : static_cast<int>(m_earlier.size()) + 1;
        // A kind due before the first new place was met in the levels that lead up to it.
        for (const Introduction& introduction : kIntroductions)
            if (introduction.place < m_first && Exists(introduction.key)) Meet(introduction.key);
        for (int place = m_first; place < m_first + m_options.count; ++place)
            report.push_back(MakeLevel(place));
    }

private:
    void Meet(const std::string& key) {
        if (std::find(m_known.begin(), m_known.end(), key) == m_known.end()) m_known.push_back(key);
    }

    Kestro::Content::LevelBrief BriefFor(int place) const {
        Kestro::Content::LevelBrief brief;
        brief.place = place;
        brief.point = Kestro::Content::CurveAt(place);
        if (m_options.targetPercent > 0) brief.point.targetPercent = m_options.targetPercent;
        brief.themeCount = m_themeCount;
        brief.known = m_known;
        brief.takenNames = m_names;
        for (const Introduction& introduction : kIntroductions)
            if (place >= introduction.place && Exists(introduction.key) &&
                std::find(m_known.begin(), m_known.end(), introduction.key) == m_known.end())
                brief.introduced = introduction.key;
        return brief;
    }

    // The level file in --out whose name starts with the place's number.
    std::optional<fs::path> FileAtPlace(int place) const {
        // The name LevelFileName gives, up to and with its dash.
        const std::string name = Kestro::Content::LevelFileName(place, "x");
        const std::string prefix = name.substr(0, name.find('-') + 1);
        for (const fs::path& file : Kestro::Content::LevelLoader::ListDirectory(m_options.outDir))
            if (file.filename().string().rfind(prefix, 0) == 0) return file;
        return std::nullopt;
    }

    // A level file as a candidate whose loss of speed is searched again.
    static LevelCandidate CandidateFrom(const fs::path& file) {
        const Kestro::Content::LevelDefinition definition = Kestro::Content::LevelLoader::LoadFile(file);
        LevelCandidate candidate;
        candidate.level = Engine::JsonFields::ParseFile(file);
        candidate.name = definition.name;
        candidate.zoneStart = definition.arrival.along;
        candidate.shootDistance = definition.slingshot.maxShootDistance;
        for (const auto& kind : Kestro::Content::TrackObjectKinds())
            if (candidate.level.contains(kind.key)) candidate.kinds.push_back(kind.key);
        return candidate;
    }

    static bool Exists(const std::string& key) {
        for (const auto& kind : Kestro::Content::TrackObjectKinds())
            if (key == kind.key) return true;
        return false;
    }

    Json MakeLevel(int place) {
        const Kestro::Content::LevelBrief brief = BriefFor(place);
        const double target = brief.point.targetPercent;
        double closest = -1;
        // The level there already goes only once another is kept in its place.
        const std::optional<fs::path> existing = m_options.retune ? FileAtPlace(place) : std::nullopt;
        if (existing) {
            const LevelCandidate candidate = CandidateFrom(*existing);
            if (std::optional<Kept> kept = Tune(candidate, place, target, closest)) {
                kept->report["tries"] = 0;
                kept->report["file"] = existing->filename().string();
                fs::remove(*existing);
                Keep(candidate, *kept);
                return kept->report;
            }
        }
        for (int attempt = 0; attempt < m_options.tries; ++attempt) {
            const std::uint64_t seed = static_cast<std::uint64_t>(m_options.seed) * 1000003u +
                                       static_cast<std::uint64_t>(place) * 1009u +
                                       static_cast<std::uint64_t>(attempt);
            const LevelCandidate candidate = LevelGrammar::Propose(seed, brief);
            std::optional<Kept> kept = Tune(candidate, place, target, closest);
            if (!kept) continue;
            kept->report["tries"] = attempt + 1;
            if (existing) fs::remove(*existing);
            Keep(candidate, *kept);
            return kept->report;
        }
        char message[256];
        std::snprintf(message, sizeof message,
                      "no level for place %d came within %.0f points of its target %.0f %% in %d tries "
                      "(the closest won %.0f %%)",
                      place, kKeptWithin, target, m_options.tries, closest < 0 ? 0 : closest);
        throw GenError{message, 1};
    }

    // A level that met its target: the file and what the checks found.
    struct Kept {
        Json level;
        Json report;
    };

    // Searches the candidate's reach for the target; the kept level, or none.
    std::optional<Kept> Tune(const LevelCandidate& candidate, int place, double target, double& closest) {
        // A layout too hard for the target even with the most forgiving pull is dropped at once.
        const double easiest = HumanRate(candidate, place, LevelGrammar::kMaxReach, m_options.searchRuns);
        if (easiest < target - 2 * kKeptWithin) {
            closest = std::max(closest, easiest);
            return std::nullopt;
        }
        double low = std::log(LevelGrammar::kMinReach), high = std::log(LevelGrammar::kMaxReach);
        for (int step = 0; step < kSearchSteps; ++step) {
            const double middle = (low + high) / 2;
            const double rate = HumanRate(candidate, place, std::exp(middle), m_options.searchRuns);
            (rate > target ? high : low) = middle;
        }
        // The decision over all the runs, nudged once each way if the search's few runs misled it.
        double reach = std::exp((low + high) / 2);
        for (int look = 0; look < 3; ++look) {
            const double rate = HumanRate(candidate, place, reach, m_options.runs);
            if (closest < 0 || std::abs(rate - target) < std::abs(closest - target)) closest = rate;
            if (std::abs(rate - target) <= kKeptWithin) return Verify(candidate, place, reach, rate);
            reach *= rate > target ? 0.93 : 1.08;
            if (reach < LevelGrammar::kMinReach || reach > LevelGrammar::kMaxReach) break;
        }
        return std::nullopt;
    }

    std::optional<Kept> Verify(const LevelCandidate& candidate, int place, double reach, double rate) {
        const Json level = LevelGrammar::WithReach(candidate, reach);
        const Json expert = Check(level, place, "", kExpertRuns);
        if (expert["wins"].get<int>() < kExpertWinsNeeded) return std::nullopt;
        if (place >= kFirstPlaceThatNeedsSteering &&
            Check(level, place, "--straight", 1)["wins"].get<int>() > 0)
            return std::nullopt;
        Json report;
        report["place"] = place;
        report["file"] = Kestro::Content::LevelFileName(place, candidate.name);
        report["name"] = candidate.name;
        report["target"] = Kestro::Content::CurveAt(place).targetPercent;
        report["humanWinPercent"] = rate;
        // A first-time player's share, for the designer's eye (the curve is set for the person), over
        // a fifth of the person's runs.
        const int noviceRuns = std::max(1, m_options.runs / 5);
        report["noviceWinPercent"] =
            Check(level, place, "--novice", noviceRuns)["winRate"].get<double>() * 100;
        report["expertWins"] = expert["wins"];
        report["reach"] = std::round(reach * 100) / 100;
        report["kinds"] = candidate.kinds;
        return Kept{level, report};
    }

    void Keep(const LevelCandidate& candidate, const Kept& kept) {
        const fs::path out = fs::path(m_options.outDir) / kept.report["file"].get<std::string>();
        if (fs::exists(out)) throw GenError{out.string() + " exists already: it is not written over", 2};
        if (!Engine::WriteFileAtomically(out, kept.level.dump(2) + "\n"))
            throw GenError{"cannot write " + out.string(), 2};
        m_earlier.push_back(fs::absolute(out));
        m_names.push_back(candidate.name);
        for (const std::string& key : candidate.kinds)
            Meet(key);
    }

    double HumanRate(const LevelCandidate& candidate, int place, double reach, int runs) {
        const Json report = Check(LevelGrammar::WithReach(candidate, reach), place, "--human", runs);
        return report["winRate"].get<double>() * 100;
    }

    // Plays the level at its place after the earlier ones; level_check's report of it.
    Json Check(const Json& level, int place, const std::string& player, int runs) {
        const fs::path levels = LevelsWith(level, place);
        std::vector<std::string> args = {m_checker.string(),
                                         "--levels",
                                         levels.string(),
                                         "--level",
                                         std::to_string(place - 1),
                                         "--runs",
                                         std::to_string(runs),
                                         "--jobs",
                                         std::to_string(std::min(m_options.jobs, runs)),
                                         "--json"};
        if (!player.empty()) args.push_back(player);
        const std::string output = RunChecker(args);
        try {
            return Json::parse(output).at("levels").at(0);
        } catch (const std::exception&) {
            throw GenError{"level_check gave no report: " + output.substr(0, 300), 2};
        }
    }

    // A level directory of the earlier levels (linked, the last repeated if too few) and this one.
    fs::path LevelsWith(const Json& level, int place) {
        const fs::path dir = m_work / "levels";
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int index = 0; index + 1 < place; ++index) {
            const fs::path& earlier =
                m_earlier[std::min<std::size_t>(static_cast<std::size_t>(index), m_earlier.size() - 1)];
            fs::create_symlink(earlier, dir / (std::to_string(index + 1) + "-earlier.json"));
        }
        if (!Engine::WriteFileAtomically(dir / (std::to_string(place) + "-candidate.json"), level.dump(2)))
            throw GenError{"cannot write into " + dir.string(), 2};
        return dir;
    }

    // Runs the checker without a shell; its standard output.
    std::string RunChecker(const std::vector<std::string>& args) {
        const fs::path output = m_work / "report.json";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) throw GenError{"cannot run " + args[0], 2};
        int status = 0;
        ::waitpid(pid, &status, 0);
        // 1 is a check that did not hold (a level never won), which the report shows; more is a fault.
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) throw GenError{args[0] + " failed", 2};
        return Engine::ReadWholeFile(output, 1 << 24).value_or("");
    }

    const LevelGenOptions& m_options;
    fs::path m_checker;
    fs::path m_work;
    int m_themeCount = 1;
    int m_first = 1;
    std::vector<fs::path> m_earlier;
    std::vector<std::string> m_names;
    std::vector<std::string> m_known;
};

fs::path CheckerBesideThisProgram() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (error ? fs::path(".") : self.parent_path()) / "level_check";
}

int Generate(const LevelGenOptions& options) {
    const fs::path checker = options.checker.empty() ? CheckerBesideThisProgram() : fs::path(options.checker);
    if (::access(checker.c_str(), X_OK) != 0)
        throw GenError{checker.string() + ": no level checker there", 2};
    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (!fs::is_directory(options.outDir)) throw GenError{options.outDir + ": cannot be made a directory", 2};
    const fs::path work = Engine::CreatePrivateTemporaryDirectory("frostshot-gen-");
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    } cleanup{work};
    Generator generator(options, checker, work);
    const fs::path assets = Engine::AssetDirectory::path();
    generator.SetThemeCount(
        static_cast<int>(Kestro::Content::LoadGameAssets(assets / "catalogue.json")->themes.size()));
    generator.ReadEarlierLevels(options.levelsDir.empty() ? assets / "levels" : fs::path(options.levelsDir));
    Json report = Json::array();
    generator.Run(report);
    if (options.json) {
        std::printf("%s\n", Json{{"seed", options.seed}, {"levels", report}}.dump(2).c_str());
    } else {
        for (const Json& level : report)
            std::printf("%s: place %d, target %d %%, a person won %.0f %%, a first-timer %.0f %%, the expert "
                        "%d of %d (%d tries)\n",
                        level["file"].get<std::string>().c_str(), level["place"].get<int>(),
                        level["target"].get<int>(), level["humanWinPercent"].get<double>(),
                        level["noviceWinPercent"].get<double>(), level["expertWins"].get<int>(), kExpertRuns,
                        level["tries"].get<int>());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Kestro::Tools::LevelGenParse parsed =
        Kestro::Tools::ParseLevelGenOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "level_gen: %s\n%s", parsed.error.c_str(), Kestro::Tools::kLevelGenUsage);
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(Kestro::Tools::kLevelGenUsage, stdout);
        return 0;
    }
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    try {
        return Generate(*parsed.options);
    } catch (const GenError& error) {
        std::fprintf(stderr, "level_gen: %s\n", error.message.c_str());
        return error.code;
    } catch (const Engine::DataError& error) {
        std::fprintf(stderr, "level_gen: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level_gen: %s\n", error.what());
        return 2;
    }
}
