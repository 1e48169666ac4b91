/*
 * Checks how the query of a page address becomes program arguments. ArgumentsFromPageQuery splits
 * and decodes the pairs, then sorts them into arguments for accepted options and ignored names for
 * the rest. It does not judge values: a bad one is passed on, and ParseCommandLine refuses it,
 * which is why some tests feed one function into the other.
 */
#include "platform/app/PageQuery.h"

#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
using Arguments = std::vector<std::string>;
}

TEST(PageQueryTest, TurnsTheBrowserOptionsIntoTheirCommandLine) {
    struct Case {
        const char* query;
        Arguments arguments;
    };
    // A switch yields a lone flag or nothing at all, while an option with a value yields two
    // arguments, even when that value is empty.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?seed=3&autoplay=1", {"--seed", "3", "--autoplay"}},
        {"autoplay", {"--autoplay"}},                               // a bare switch, and no '?'
        {"?autoplay=0&offline=false&stats=no&unthrottled=off", {}}, // switched off
        {"?frames=600&seconds=2.5&stats=true", {"--frames", "600", "--seconds", "2.5", "--stats"}},
        {"?resolution-scale=0.5", {"--resolution-scale", "0.5"}},
        {"?seed=%34%32&&autoplay=yes", {"--seed", "42", "--autoplay"}}, // escapes and an empty pair
        {"?seed", {"--seed", ""}},                                      // left for the command line to refuse
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArgumentsFromPageQuery(c.query).arguments, c.arguments) << c.query;
}

TEST(PageQueryTest, LeavesOutWhatIsNoBrowserOptionAndNamesIt) {
    // A shared link may carry parameters of its own; file and window options mean nothing in a page.
    const PageQuery query =
        ArgumentsFromPageQuery("?utm_source=chat&data-dir=/etc&seed=1&headless=1&screenshot=x");
    EXPECT_EQ(query.arguments, (Arguments{"--seed", "1"}));
    // The names are listed in the order of the query and without their values.
    EXPECT_EQ(query.ignored, (Arguments{"utm_source", "data-dir", "headless", "screenshot"}));
}

TEST(PageQueryTest, BadValuesReachTheCommandLineAndAreRefusedThere) {
    for (const char* query : {"?seed=abc", "?frames=-1", "?seconds=nan", "?seed", "?resolution-scale=2"})
        EXPECT_FALSE(ParseCommandLine(ArgumentsFromPageQuery(query).arguments).error.empty()) << query;
    const auto good = ParseCommandLine(ArgumentsFromPageQuery("?seed=3&autoplay=1").arguments);
    ASSERT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.options.seed, 3u);
    EXPECT_TRUE(good.options.autoplay);
}

TEST(PageQueryTest, DecodesFormEscapes) {
    // A percent sign starts an escape only when two hex digits follow; otherwise the text stays as
    // it is. The last row decodes to two bytes that form one UTF-8 character.
    const std::pair<const char*, const char*> cases[] = {
        {"a+b", "a b"}, {"%41%6a", "Aj"}, {"100%", "100%"},
        {"%4", "%4"},   {"%zz", "%zz"},   {"%C3%A9", "\xC3\xA9"},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(DecodeQueryComponent(text), decoded) << text;
}
