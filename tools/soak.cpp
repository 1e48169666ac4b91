// A long run of the game as a player would play it: the bot taps through the screens for an hour of
// game time (by default) from a first start, in a data directory of its own, and, pausing the bot in the
// menu, taps to spend its coins on the upgrader of every second level it can afford and, every two
// minutes or so, on an item in the shop.
// It passes when the peak memory at the end is within a tenth of the peak after ten minutes, the taps
// bought an upgrader and opened the shop, coins were both paid and spent, and the balances in the save
// file are what the currency operations paid and took, as their debug log lines tell one by one.
// Usage: soak [--minutes M | --hours H] [--seed N]; exit code 1 when a check fails, 2 for a bad
// command line.
// Built with the sanitizers (make soak), a leak or a memory error ends it too.
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "data/SaveFile.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/ScreenBot.h"
#include "gameplay/bot/ScreenTaps.h"
#include "gameplay/input/TapTarget.h"
#include "platform/app/App.h"
#include "platform/camera/Camera.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/AtomicFile.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The sanitizers keep freed memory aside for a while; a small, soon full quarantine keeps the memory
// figures about the game rather than about the sanitizer.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=8";
}

namespace {

constexpr double kFirstLookMinutes = 10;
constexpr double kMostHours = 1000;
constexpr double kMemoryTolerance = 0.10;

struct Options {
    double minutes = 60;
    std::uint64_t seed = 1;
};

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return error = std::string(flag) + " needs a value", std::nullopt;
        const std::string_view text = argv[i + 1];
        const char* end = text.data() + text.size();
        if (flag == "--minutes" || flag == "--hours") {
            double amount = 0;
            const auto [ptr, code] = std::from_chars(text.data(), end, amount);
            options.minutes = flag == "--hours" ? amount * 60 : amount;
            if (code != std::errc() || ptr != end || !(options.minutes > kFirstLookMinutes) ||
                options.minutes > kMostHours * 60)
                return error = std::string(flag) + " takes a time above 10 minutes and up to 1000 hours",
                       std::nullopt;
        } else if (flag == "--seed") {
            const auto [ptr, code] = std::from_chars(text.data(), end, options.seed);
            if (code != std::errc() || ptr != end) return error = "--seed takes a whole number", std::nullopt;
        } else {
            return error = "unknown option " + std::string(flag), std::nullopt;
        }
    }
    return options;
}

// The most memory the process has held so far, in kilobytes.
long PeakMemoryKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Follows the balances through the currency channel: every line must start from where the last ended,
// so a balance changed any other way shows up as a break.
class PaymentAudit {
public:
    void Read(std::string_view line) {
        constexpr std::string_view channel = Kestro::ApplicationManager::kCurrencyChannel;
        if (line.rfind(channel, 0) != 0) return;
        line.remove_prefix(channel.size());
        const bool soft = line.rfind("soft ", 0) == 0;
        line.remove_prefix(5);
        const bool adds = !line.empty() && line.front() == '+';
        std::uint64_t amount = 0, balance = 0;
        const char* cursor = line.data() + 1;
        const char* end = line.data() + line.size();
        cursor = std::from_chars(cursor, end, amount).ptr;
        if (std::string_view(cursor, static_cast<std::size_t>(end - cursor)).rfind(" = ", 0) != 0) {
            ++m_unreadable;
            return;
        }
        std::from_chars(cursor + 3, end, balance);
        std::uint64_t& running = soft ? m_soft : m_hard;
        const std::uint64_t expected = adds ? (amount > UINT64_MAX - running ? UINT64_MAX : running + amount)
                                            : (amount > running ? 0 : running - amount);
        if (expected != balance) ++m_breaks;
        running = balance;
        ++m_payments;
        (adds ? m_paid : m_spent) += soft ? amount : 0;
    }
    std::uint64_t soft() const { return m_soft; }
    std::uint64_t hard() const { return m_hard; }
    int payments() const { return m_payments; }
    int breaks() const { return m_breaks + m_unreadable; }
    std::uint64_t paid() const { return m_paid; }
    std::uint64_t spent() const { return m_spent; }

private:
    std::uint64_t m_soft = 0, m_hard = 0, m_paid = 0, m_spent = 0;
    int m_payments = 0, m_breaks = 0, m_unreadable = 0;
};

// One finger of the soak's own, tapping as the bot taps: pressed at a point, lifted there a few frames
// later.
class Finger {
public:
    static constexpr int kHoldFrames = Kestro::ScreenBot::kHoldFrames;

    bool busy() const { return m_heldFrames >= 0; }
    void Tap(Engine::World& world, Engine::Vector2 point) {
        Engine::InputSystem::Of(world).PressTouch(kId, point);
        m_point = point;
        m_heldFrames = 0;
    }
    void Frame(Engine::World& world) {
        if (!busy() || ++m_heldFrames < kHoldFrames) return;
        Engine::InputSystem::Of(world).ReleaseTouch(kId, m_point);
        m_heldFrames = -1;
    }

private:
    static constexpr int kId = 0; // the player's one finger: the bot is paused while it taps
    Engine::Vector2 m_point{0, 0};
    int m_heldFrames = -1;
};

// What a player does in the menu besides starting the level, all through taps while the bot waits: on
// every second level whose upgrader it can afford it taps the upgrader, and every two minutes or so it
// taps the shop's button, then the shop's button that buys a random item (which the shop leaves
// unpressable when the balance cannot pay), then the way home. The balance so goes down as well as up.
class MenuErrands {
public:
    int upgradersBought() const { return m_upgradersBought; }
    int shopVisits() const { return m_shopVisits; }
    int itemsBought() const { return m_itemsBought; }
    int errandsGivenUp() const { return m_givenUp; }

    void Frame(Engine::World& world) {
        m_finger.Frame(world);
        if (m_finger.busy()) return;
        const double now = world.clock().unscaledTime();
        const double waited = now - m_stepAt;
        switch (m_step) {
        case Step::Away:
            if (!MenuIsUp(world) || !DecideErrands(now)) return;
            // The bot may have pressed in the frame just gone: its touch shows in the next one.
            Bot(world).setEnabled(false);
            return Next(Step::CheckingTheBot, now);
        case Step::CheckingTheBot:
            if (!Engine::InputSystem::Of(world).touches().empty()) return Finish(world, now); // it did
            return Next(m_buyUpgrader ? Step::TappingTheUpgrader : Step::OpeningTheShop, now);
        case Step::TappingTheUpgrader:
            if (const auto point = UpgraderTapPoint(); point && waited >= kReactionSeconds) {
                m_finger.Tap(world, *point);
                return Next(Step::UpgraderTapped, now);
            }
            return GiveUpAfter(kLongestWaitSeconds, world, now);
        case Step::UpgraderTapped:
            if (!UpgraderOffered()) {
                ++m_upgradersBought;
                return Next(m_visitShop ? Step::OpeningTheShop : Step::BackInTheMenu, now);
            }
            return GiveUpAfter(kLongestWaitSeconds, world, now);
        case Step::OpeningTheShop:
            if (TapWhenShown(world, "ShopButton", waited)) {
                ++m_shopVisits;
                m_lastVisit = now;
                return Next(Step::Buying, now);
            }
            return GiveUpAfter(kLongestWaitSeconds, world, now);
        case Step::Buying:
            if (const auto point = BuyButtonTapPoint(world); point && waited >= kShopShowSeconds) {
                m_balanceBeforeBuying = Kestro::ApplicationManager::datas().softCurrency();
                m_finger.Tap(world, *point);
                return Next(Step::LeavingTheShop, now);
            }
            // Nothing left to buy, or not enough coins: a look and home again.
            if (waited >= kLongestWaitSeconds) Next(Step::LeavingTheShop, now);
            return;
        case Step::LeavingTheShop:
            if (waited >= kUnlockSeconds && TapWhenShown(world, "ShopHomeButton", waited)) {
                if (Kestro::ApplicationManager::datas().softCurrency() < m_balanceBeforeBuying)
                    ++m_itemsBought;
                m_balanceBeforeBuying = 0;
                return Next(Step::BackInTheMenu, now);
            }
            return GiveUpAfter(kUnlockSeconds + kLongestWaitSeconds, world, now);
        case Step::BackInTheMenu:
            if (Kestro::TapPoint(world, "StartButton")) return Finish(world, now);
            return GiveUpAfter(kLongestWaitSeconds, world, now);
        }
    }

private:
    // A person's reaction to what came on the screen, and the longest it waits for something to come.
    static constexpr double kReactionSeconds = Kestro::ScreenBot::kReactionSeconds;
    static constexpr double kLongestWaitSeconds = 5;
    static constexpr double kShopShowSeconds = 1;
    static constexpr double kUnlockSeconds = 2; // an item bought shows itself before the way home
    static constexpr double kSecondsBetweenVisits = 120;
    enum class Step {
        Away,
        CheckingTheBot,
        TappingTheUpgrader,
        UpgraderTapped,
        OpeningTheShop,
        Buying,
        LeavingTheShop,
        BackInTheMenu
    };

    static Kestro::Level* LevelNow() {
        Kestro::GameManager* manager = Kestro::GameManager::Instance();
        return manager && !manager->inLoading() ? manager->level() : nullptr;
    }
    static bool UpgraderOffered() {
        const Kestro::Level* level = LevelNow();
        return level && level->isUpgraderActive();
    }
    // The menu waits for the start, with nothing over it and no finger down.
    static bool MenuIsUp(Engine::World& world) {
        const Kestro::GameManager* manager = Kestro::GameManager::Instance();
        const Kestro::Level* level = LevelNow();
        return manager && manager->gameState() == Kestro::GameState::InMenu && level && level->car() &&
               Engine::InputSystem::Of(world).touches().empty() && Kestro::TapPoint(world, "StartButton");
    }

    // Once for each level the menu shows: whether to buy its upgrader, and whether the shop is due.
    bool DecideErrands(double now) {
        Kestro::Level* level = LevelNow();
        if (level == m_decidedFor.get()) return false;
        m_decidedFor = level;
        const bool affordable = UpgraderOffered() && Kestro::ApplicationManager::datas().softCurrency() >=
                                                         Kestro::Level::kUpgraderPrice;
        m_buyUpgrader = affordable && m_offers++ % 2 == 0;
        m_visitShop = now - m_lastVisit >= kSecondsBetweenVisits;
        return m_buyUpgrader || m_visitShop;
    }

    // Where the upgrader is drawn, once the finger would land on it.
    static std::optional<Engine::Vector2> UpgraderTapPoint() {
        const Kestro::Level* level = LevelNow();
        const Engine::GameObject* upgrader = level ? level->m_fakeUpgrader.get() : nullptr;
        const Engine::Camera* camera = Engine::Camera::main();
        if (!upgrader || !upgrader->activeInHierarchy() || !camera) return std::nullopt;
        const Engine::Vector3 onScreen = camera->WorldToScreenPoint(upgrader->transform().position());
        const Engine::Vector2 point{onScreen.x, onScreen.y};
        if (onScreen.z <= 0 || !Kestro::InputControllers::TapTarget::AnyUnder(point)) return std::nullopt;
        return point;
    }

    // The shop's button that buys a random item of the open tab, where a player would tap it; empty
    // while it cannot be pressed (nothing left, not enough coins).
    static std::optional<Engine::Vector2> BuyButtonTapPoint(Engine::World& world) {
        for (const auto& object : world.objects())
            if (object->activeInHierarchy() && object->name().rfind("Shop_UnlockRndBtn_", 0) == 0)
                if (const auto point = Kestro::TapPoint(world, *object)) return point;
        return std::nullopt;
    }

    bool TapWhenShown(Engine::World& world, std::string_view name, double waited) {
        const auto point = Kestro::TapPoint(world, name);
        if (!point || waited < kReactionSeconds) return false;
        m_finger.Tap(world, *point);
        return true;
    }

    Kestro::ScreenBot& Bot(Engine::World& world) {
        if (!m_bot) m_bot = world.FindObjectOfType<Kestro::ScreenBot>();
        if (!m_bot) throw std::logic_error("the soak needs the bot of --autoplay");
        return *m_bot;
    }

    void Next(Step step, double now) {
        m_step = step;
        m_stepAt = now;
    }
    void GiveUpAfter(double seconds, Engine::World& world, double now) {
        if (now - m_stepAt < seconds) return;
        ++m_givenUp;
        std::fprintf(stderr, "soak: an errand in the menu gave up waiting at step %d\n",
                     static_cast<int>(m_step));
        Finish(world, now);
    }
    // The bot goes on from wherever the errands left the screens.
    void Finish(Engine::World& world, double now) {
        Bot(world).setEnabled(true);
        Next(Step::Away, now);
    }

    Finger m_finger;
    Step m_step = Step::Away;
    double m_stepAt = 0;
    Engine::Ref<Kestro::ScreenBot> m_bot;
    Engine::Ref<Kestro::Level> m_decidedFor;
    bool m_buyUpgrader = false, m_visitShop = false;
    int m_offers = 0;
    double m_lastVisit = 0;
    std::uint64_t m_balanceBeforeBuying = 0;
    int m_upgradersBought = 0, m_shopVisits = 0, m_itemsBought = 0, m_givenUp = 0;
};

int Soak(const Options& options, const std::filesystem::path& dataDir) {
    PaymentAudit audit;
    Engine::Log::SetLevel(Engine::LogLevel::Debug);
    Engine::Log::SetSink([&audit](Engine::LogLevel level, std::string_view message) {
        if (level == Engine::LogLevel::Debug) {
            audit.Read(message);
            return;
        }
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
    Engine::AppOptions app;
    app.headless = true;
    app.autoplay = true;
    app.seed = options.seed;
    app.dataDir = dataDir.string();
    long earlyPeak = 0, latePeak = 0;
    int won = 0, failed = 0;
    MenuErrands errands;
    {
        Engine::App game(app);
        game.Start(Kestro::Content::SetupGame);
        Engine::Subscription levelEnd =
            Kestro::GameManager::onLevelEnd.In(game.world()).Add([&](bool win) { ++(win ? won : failed); });
        const double end = options.minutes * 60, firstLook = kFirstLookMinutes * 60;
        while (game.world().clock().unscaledTime() < end) {
            if (!game.Step()) break;
            errands.Frame(game.world());
            if (earlyPeak == 0 && game.world().clock().unscaledTime() >= firstLook)
                earlyPeak = PeakMemoryKilobytes();
        }
        latePeak = PeakMemoryKilobytes();
        levelEnd.Reset();
        game.Finish();
    }
    Engine::Log::SetSink({});
    Kestro::SavedDatas saved;
    const bool loaded = Kestro::SaveFile(dataDir / Kestro::SaveFile::kFileName).Load(saved) ==
                        Kestro::SaveFile::LoadOutcome::Loaded;
    const double growth = earlyPeak > 0 ? static_cast<double>(latePeak - earlyPeak) / earlyPeak : 1;
    const bool memoryHeld = earlyPeak > 0 && growth <= kMemoryTolerance;
    const bool balanced = loaded && audit.breaks() == 0 && saved.softCurrency == audit.soft() &&
                          saved.hardCurrency == audit.hard() && audit.paid() > 0 && audit.spent() > 0;
    std::printf("soak: %.0f minutes of play, seed %llu: %d levels won, %d failed\n", options.minutes,
                static_cast<unsigned long long>(options.seed), won, failed);
    std::printf("soak: tapped in the menu: %d upgraders bought, %d shop visits, %d items bought, %d errands "
                "given up\n",
                errands.upgradersBought(), errands.shopVisits(), errands.itemsBought(),
                errands.errandsGivenUp());
    std::printf("soak: peak memory %ld KiB after %.0f minutes, %ld KiB after %.0f minutes (%+.1f%%): %s\n",
                earlyPeak, kFirstLookMinutes, latePeak, options.minutes, growth * 100,
                memoryHeld ? "held" : "GREW");
    std::printf(
        "soak: %d payments logged (%llu coins paid, %llu spent), %d breaks; saved %llu coins and %llu hard, "
        "the log says %llu and %llu: %s\n",
        audit.payments(), static_cast<unsigned long long>(audit.paid()),
        static_cast<unsigned long long>(audit.spent()), audit.breaks(),
        static_cast<unsigned long long>(saved.softCurrency),
        static_cast<unsigned long long>(saved.hardCurrency), static_cast<unsigned long long>(audit.soft()),
        static_cast<unsigned long long>(audit.hard()), balanced ? "equal" : "DIFFERENT");
    const bool tapped = errands.upgradersBought() > 0 && errands.shopVisits() > 0;
    return memoryHeld && balanced && tapped && won > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "soak: %s\nusage: soak [--minutes M | --hours H] [--seed N]\n", error.c_str());
        return 2;
    }
    const std::filesystem::path dataDir = Engine::CreatePrivateTemporaryDirectory("frostshot-soak-");
    int code = 1;
    try {
        code = Soak(*options, dataDir);
    } catch (const Engine::DataError& dataError) {
        std::fprintf(stderr, "soak: %s\n", dataError.what());
        code = 2;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return code;
}
