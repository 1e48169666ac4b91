/*
 * Checks how nicknames are parsed and drawn, then how the start texts, the sliding banner and the
 * share gauge present a duel. The nickname list is shared static state that Init reads from the
 * current asset directory, so tests that need other contents swap the directory and put it back
 * afterwards. The widget tests share a fixture with a world, a canvas and the player's data. In
 * every pair of texts or scores, index 0 is the player and index 1 the opponent.
 */
#include "core/ApplicationManager.h"
#include "data/PlayerName.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/AssetDirectory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UnicodeText.h"
#include "support/AdvanceSeconds.h"
#include "ui/level/NicknameGenerator.h"
#include "ui/level/VsPlayerGauge.h"
#include "ui/level/VsPlayerInfo.h"
#include "ui/level/VsPlayerTexts.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace Kestro::Scene::MainScene::UI {
namespace {

constexpr double kFrame = 1.0 / 60;

// Points the text resources at a folder of the test's own while it lives, then reads the shipped list again.
class NicknameFolder {
public:
    // No content means no file at all, while an empty string still creates an empty file. The
    // temporary stream closes at the end of its statement, so the text is on disk before Init
    // reads it. Binary mode keeps the line endings exactly as given.
    explicit NicknameFolder(std::optional<std::string> content) {
        if (content) std::ofstream(m_dir.path() / "nicknames.txt", std::ios::binary) << *content;
        Engine::AssetDirectory::Set(m_dir.path());
        NicknameGenerator::Init();
    }
    ~NicknameFolder() {
        // The destructor body runs before the members are destroyed, so the list is read again
        // from the old path while the temporary folder still exists.
        Engine::AssetDirectory::Set(m_shipped);
        NicknameGenerator::Init();
    }

private:
    // Read while the members are initialised, before the constructor body changes the directory.
    std::filesystem::path m_shipped = Engine::AssetDirectory::path();
    Testing::TempDirectory m_dir;
};

// Carriage returns vanish even inside a line, so "Polar\rPal" becomes "PolarPal", and a line
// holding only a no-break space counts as blank. The length bound is applied before the final
// trim: one letter short of the bound followed by " X" is cut just after the space, which is then
// trimmed away. A malformed byte becomes the replacement character U+FFFD.
TEST(NicknameGeneratorTest, EachLineIsOneNicknameWithoutCarriageReturnsBlanksOrSpaces) {
    const std::string cut(kPlayerNameMaxCharacters, 'L');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> nicknames;
    } const cases[] = {
        {"line feeds, the last one too", "FrostyFox\nPolarPal\n", {"FrostyFox", "PolarPal"}},
        {"carriage returns", "FrostyFox\r\nPolar\rPal\r\n", {"FrostyFox", "PolarPal"}},
        {"blank lines", "\n\n \t\r\nFrostyFox\n\xC2\xA0\n", {"FrostyFox"}},
        {"spaces around, kept inside", "  Ice  Fox \n", {"Ice  Fox"}},
        {"a long line held to the name's bound", cut + "ONGER\n", {cut}},
        {"cut before a space",
         std::string(kPlayerNameMaxCharacters - 1, 'L') + " X\n",
         {std::string(kPlayerNameMaxCharacters - 1, 'L')}},
        {"malformed bytes", "Fox\xFF\n", {"Fox\xEF\xBF\xBD"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NicknameGenerator::ParseNicknames(c.text), c.nicknames) << c.name;
}

TEST(NicknameGeneratorTest, AThousandDrawsNeverGiveAnEmptyOpponentWhateverTheListFileHolds) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // none: the shipped list
        // The first two rows both hold no file, so this flag is what tells the shipped list from a
        // removed one.
        bool shipped;
    } const cases[] = {
        {"shipped", std::nullopt, true},
        {"removed", std::optional<std::string>(), false},
        {"empty", std::string(), false},
        {"blank lines only", std::string("\r\n\n   \n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the shipped list is restored before the next row begins.
        std::optional<NicknameFolder> folder;
        if (c.shipped)
            NicknameGenerator::Init();
        else
            folder.emplace(c.file);
        const std::vector<std::string>& list = NicknameGenerator::nicknames();
        // Even without a usable file the list holds at least two names, so a draw has something to
        // choose from.
        EXPECT_GE(list.size(), c.shipped ? 200u : 2u);
        std::set<std::string> drawn;
        // No seed is set here, so the checks must hold for whatever sequence the generator is at.
        for (int i = 0; i < 1000; ++i) {
            const std::string nickname = NicknameGenerator::GetRandomNickname();
            ASSERT_FALSE(nickname.empty());
            EXPECT_EQ(Engine::Utf8::Trim(nickname), nickname);
            EXPECT_EQ(nickname.find_first_of("\r\n"), std::string::npos);
            drawn.insert(nickname);
        }
        // The set drops repeats, so its size is the number of different names drawn: over 100 for
        // the shipped list, at least three otherwise.
        EXPECT_GT(drawn.size(), c.shipped ? 100u : 2u); // the draws spread over the list
    }
}

// The six texts of a versus widget, in a world with the player's data.
class VersusTest : public testing::Test {
protected:
    // Declared before the world so that it outlives it; the application manager is built from this
    // content.
    Testing::TestContent content;
    Engine::World world;
    Engine::GameObject* canvas = nullptr;

    void SetUp() override {
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(*canvas);
    }
    Engine::Text& AddText(const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name, &canvas->transform());
        Engine::RectTransform::Ensure(object);
        return object.AddComponent<Engine::Text>();
    }
    VsTextPair AddPair(const std::string& name) { return {&AddText(name + "0"), &AddText(name + "1")}; }
    // Works for any widget with these three array members, which the banner and the gauge both
    // have.
    template <class Widget> void AddTexts(Widget& widget) {
        widget.m_playerNameTextArray = AddPair("Name");
        widget.m_playerRankTextArray = AddPair("Rank");
        widget.m_scoreTextArray = AddPair("Score");
    }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text->text(); }
    // Returns long long because ranks above INT_MAX are tested. The prefix check uses EXPECT,
    // since ASSERT cannot be used in a function that returns a value. Five is the length of "Rank
    // ", and text without a number after it makes stoll throw.
    static long long RankOf(const Engine::Ref<Engine::Text>& text) {
        const std::string& shown = text->text();
        EXPECT_EQ(shown.rfind("Rank ", 0), 0u) << shown;
        return std::stoll(shown.substr(5));
    }
};

TEST_F(VersusTest, TheOpponentRanksCloseToThePlayerOverManySeedsAndNeverBelowOne) {
    const VsTextPair names = AddPair("Name"), ranks = AddPair("Rank"), scores = AddPair("Score");
    for (const int progression : {0, 1, 2, 40, INT_MAX}) {
        SCOPED_TRACE(progression);
        // The player's rank is progression + 1 and the opponent's lies within three of it, but not
        // below 1. Progression 0 gives ranks 1 to 4 and progression 40 gives 38 to 44. The long
        // long literals keep INT_MAX + 4 from overflowing.
        const long long lowest = std::max(1LL, progression - 2LL), highest = progression + 4LL;
        std::set<long long> seen;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            // Fixed seeds make the run repeatable, and 400 of them are plenty to hit each of at
            // most seven ranks.
            Engine::Random::InitState(seed);
            VsPlayerTexts::ShowStart(names, ranks, scores, "ICE QUEEN", progression);
            EXPECT_EQ(RankOf(ranks[0]), progression + 1LL);
            const long long opponent = RankOf(ranks[1]);
            EXPECT_GE(opponent, lowest);
            EXPECT_LE(opponent, highest);
            seen.insert(opponent);
        }
        // Each rank seen was within the bounds, so a matching count proves that none was skipped.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(highest - lowest + 1)); // every rank of the range
    }
    EXPECT_EQ(TextOf(names[0]), "ICE QUEEN");
    EXPECT_EQ(TextOf(scores[0]), "0");
    EXPECT_EQ(TextOf(scores[1]), "0");
}

TEST_F(VersusTest, TheBannerNamesTheOpponentInCapitalsAndSlidesItsHalvesIn) {
    // A list of one name makes the opponent predictable, and its \xC3\xB6 shows that capitals
    // reach beyond ASCII. The folder stays in place for the second Init too.
    const NicknameFolder folder(std::string("frosty f\xC3\xB6x\n"));
    world.BeginBatch();
    auto& banner = canvas->AddComponent<VsPlayerInfo>();
    AddTexts(banner);
    for (std::size_t i = 0; i < 2; ++i) {
        Engine::GameObject& half = world.CreateGameObject("Half" + std::to_string(i), &canvas->transform());
        banner.m_playerInfoRectTfmArray[i] = &Engine::RectTransform::Ensure(half);
        // The first number is the hidden x and the second the resting x, so the halves come in
        // from opposite sides: -900 to -250 and 900 to 250.
        banner.m_playerInfoPosArray[i] = {i == 0 ? -900.f : 900.f, i == 0 ? -250.f : 250.f};
    }
    world.EndBatch();
    // Set before Init, which shows the player's rank as progression + 1.
    content.datas->setLevelProgression(0);
    banner.Init("PLAYER");
    EXPECT_EQ(TextOf(banner.m_playerNameTextArray[1]), "FROSTY F\xC3\x96X");
    EXPECT_EQ(TextOf(banner.m_playerRankTextArray[0]), "Rank 1");
    // No time has passed since Init, so the half is still at its hidden position.
    EXPECT_FLOAT_EQ(banner.m_playerInfoRectTfmArray[0]->anchoredPosition().x, -900);
    TestSupport::AdvanceSeconds(world, VsPlayerInfo::kSlideDelay + VsPlayerInfo::kSlideSeconds + 0.1);
    EXPECT_FLOAT_EQ(banner.m_playerInfoRectTfmArray[0]->anchoredPosition().x, -250);
    EXPECT_FLOAT_EQ(banner.m_playerInfoRectTfmArray[1]->anchoredPosition().x, 250);

    banner.UpdateValues(1, 7);
    // Indices 2 and -1 lie outside the pair, so these two calls must change neither score.
    banner.UpdateValues(2, 9);
    banner.UpdateValues(-1, 9);
    EXPECT_EQ(TextOf(banner.m_scoreTextArray[1]), "7");
    EXPECT_EQ(banner.score(0), 0);
    EXPECT_EQ(banner.score(1), 7);
    // A new show starts the duel again from its hidden halves.
    banner.Init("PLAYER");
    // The 7 from the first show is gone from both the stored score and the text, and the half is
    // back at 900 without any time passing.
    EXPECT_EQ(banner.score(1), 0);
    EXPECT_EQ(TextOf(banner.m_scoreTextArray[1]), "0");
    EXPECT_FLOAT_EQ(banner.m_playerInfoRectTfmArray[1]->anchoredPosition().x, 900);
}

TEST_F(VersusTest, TheGaugeGivesThePlayerTheirShareOfTheBarAndAnEvenBarWithoutATotal) {
    world.BeginBatch();
    auto& gauge = canvas->AddComponent<VsPlayerGauge>();
    AddTexts(gauge);
    Engine::GameObject& bar = world.CreateGameObject("Bar", &canvas->transform());
    // The starting width of 80 matches none of the widths expected below, so a bar left untouched
    // would be noticed. The height of 30 must survive each change.
    Engine::RectTransform::Ensure(bar).setSizeDelta({80, 30});
    gauge.m_playerGaugeRctTfm = Engine::RectTransform::Of(bar);
    world.EndBatch();
    gauge.Init("PLAYER");
    EXPECT_EQ(gauge.m_playerGaugeRctTfm->sizeDelta(), Engine::Vector2(VsPlayerGauge::kEvenWidth, 30));

    struct Case {
        // The width is the player's share of 100: 1 of 4 gives 25. Results are held to the range,
        // so 5 of 4 stays at 100 and -2 of 4 at 0. A total of 0 gives 50 whatever the player has,
        // which avoids dividing by zero.
        float player, total, width;
    } const cases[] = {{1, 4, 25}, {3, 3, 100}, {5, 4, 100}, {1, 0, 50}, {0, 0, 50}, {-2, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " of " << c.total);
        gauge.UpdateValues(0, 1, c.player, c.total);
        // The bar moves to its new width over kGaugeSeconds, so the check waits a little longer
        // than that.
        TestSupport::AdvanceSeconds(world, VsPlayerGauge::kGaugeSeconds + 0.1);
        EXPECT_FLOAT_EQ(gauge.gaugeSizeDelta().x, c.width);
        EXPECT_FLOAT_EQ(gauge.m_playerGaugeRctTfm->sizeDelta().x, c.width);
        EXPECT_FLOAT_EQ(gauge.m_playerGaugeRctTfm->sizeDelta().y, 30);
    }
    // Index 3 is outside the pair, so the 9 is dropped and the player keeps the 1 set in the loop.
    gauge.UpdateValues(3, 9, 1, 1);
    EXPECT_EQ(gauge.score(0), 1);
    EXPECT_EQ(gauge.score(1), 0);
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
