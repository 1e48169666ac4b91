// A long run of the game as a player would play it: the bot taps through the screens for an hour of
// game time (by default) from a first start, in a data directory of its own, and spends its coins on the
// upgrader of every second level it can afford and, every two minutes or so, on an item in the shop.
// It passes when the peak memory at the end is within a tenth of the peak after ten minutes, coins were
// both paid and spent, and the balances in the save file are what the currency operations paid and
// took, as their debug log lines tell one by one.
// Usage: soak [--minutes M | --hours H] [--seed N]; exit code 1 when a check fails, 2 for a bad
// command line.
// Built with the sanitizers (make soak), a leak or a memory error ends it too.
#include "content/GameSetup.h"
#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "data/SaveFile.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/ScreenTaps.h"
#include "platform/app/App.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/AtomicFile.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/meta/ShopPanel.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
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

// Buys the upgrader on every second level it is offered and affordable, before the launch, as a player
// saving up for it would: the balance then goes down as well as up.
class UpgraderBuyer {
public:
    void Frame() {
        Kestro::GameManager* manager = Kestro::GameManager::Instance();
        Kestro::Level* level = manager ? manager->level() : nullptr;
        // The upgrader is offered until the level starts; the next level offers it again.
        if (!level || !level->isUpgraderActive() || !level->car()) {
            m_decided = false;
            return;
        }
        if (m_decided || Kestro::ApplicationManager::datas().softCurrency() < Kestro::Level::kUpgraderPrice)
            return;
        m_decided = true;
        if (m_offers++ % 2 == 0) level->UpgraderButtonPush();
    }

private:
    bool m_decided = false;
    int m_offers = 0;
};

// Now and then, while the menu waits for the start, opens the shop over it, taps its button that buys a
// random item (which the shop leaves unpressable when the balance cannot pay) and closes it again, a
// second for each step as a player's taps would take.
class ShopVisitor {
public:
    void Frame(Engine::World& world) {
        const double now = world.clock().unscaledTime();
        if (m_step != Step::Away && now - m_stepAt < kStepSeconds) return;
        Kestro::UI::MainSceneUIManager* manager = Manager(world);
        Kestro::GameManager* game = Kestro::GameManager::Instance();
        if (!manager || !game) return;
        switch (m_step) {
        case Step::Away:
            if (game->gameState() != Kestro::GameState::InMenu || game->inLoading() ||
                now - m_stepAt < kSecondsBetweenVisits)
                return;
            manager->OpenPanel<Kestro::Scene::MainScene::UI::ShopPanel>({.additive = true});
            m_step = Step::Looking;
            break;
        case Step::Looking:
            m_tap = BuyButtonTapPoint(world);
            if (m_tap) Engine::InputSystem::Of(world).PressTouch(kFinger, *m_tap);
            m_step = Step::Pressing;
            break;
        case Step::Pressing:
            if (m_tap) Engine::InputSystem::Of(world).ReleaseTouch(kFinger, *m_tap);
            m_step = Step::Bought;
            break;
        case Step::Bought:
            manager->Back();
            m_step = Step::Away;
            break;
        }
        m_stepAt = now;
    }

private:
    static constexpr double kStepSeconds = 1;
    static constexpr double kSecondsBetweenVisits = 120;
    static constexpr int kFinger = 0; // the bot's finger, idle while the shop covers its buttons
    enum class Step { Away, Looking, Pressing, Bought };

    // The shop's button that buys a random item of the open tab, where a player would tap it; empty
    // while it cannot be pressed (nothing left, not enough coins).
    static std::optional<Engine::Vector2> BuyButtonTapPoint(Engine::World& world) {
        for (const auto& object : world.objects())
            if (object->activeInHierarchy() && object->name().rfind("Shop_UnlockRndBtn_", 0) == 0)
                return Kestro::TapPoint(world, *object);
        return std::nullopt;
    }

    Kestro::UI::MainSceneUIManager* Manager(Engine::World& world) {
        if (!m_manager) m_manager = world.FindObjectOfType<Kestro::UI::MainSceneUIManager>();
        return m_manager.get();
    }

    Engine::Ref<Kestro::UI::MainSceneUIManager> m_manager;
    Step m_step = Step::Away;
    double m_stepAt = 0;
    std::optional<Engine::Vector2> m_tap;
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
    {
        Engine::App game(app);
        game.Start(Kestro::Content::SetupGame);
        Engine::Subscription levelEnd =
            Kestro::GameManager::onLevelEnd.In(game.world()).Add([&](bool win) { ++(win ? won : failed); });
        const double end = options.minutes * 60, firstLook = kFirstLookMinutes * 60;
        UpgraderBuyer buyer;
        ShopVisitor shop;
        while (game.world().clock().unscaledTime() < end) {
            if (!game.Step()) break;
            buyer.Frame();
            shop.Frame(game.world());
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
    return memoryHeld && balanced && won > 0 ? 0 : 1;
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
