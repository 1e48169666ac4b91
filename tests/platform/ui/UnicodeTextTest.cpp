/*
 * Checks capitalising and trimming of UTF-8 text by comparing tables of inputs and expected bytes.
 * The tables favour letters whose capital lies in another block, letters without a one-letter
 * capital, malformed bytes and spaces longer than one byte. A sweep over all code points adds that
 * capitalising twice changes nothing more.
 */
#include "platform/ui/UnicodeText.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace {

TEST(UnicodeTextTest, EveryScriptWithCasesTurnsToCapitalsLetterByLetter) {
    struct Case {
        const char* name;
        std::string text;
        std::string upper;
    } const cases[] = {
        {"ascii", "ice Queen 42!", "ICE QUEEN 42!"},
        {"latin-1", "\xC3\xA9l\xC3\xA8ve \xC3\xBF", "\xC3\x89L\xC3\x88VE \xC5\xB8"},   // élève ÿ
        {"alternating pairs", "\xC4\x81\xC4\x80\xC5\x82", "\xC4\x80\xC4\x80\xC5\x81"}, // āĀł
        {"dotless i and long s", "\xC4\xB1\xC5\xBF", "IS"},                            // ıſ
        {"greek", "\xCE\xB1\xCE\xB2\xCF\x82", "\xCE\x91\xCE\x92\xCE\xA3"},             // αβς
        {"cyrillic", "\xD0\xB6\xD1\x91\xD0\xB6", "\xD0\x96\xD0\x81\xD0\x96"},          // жёж
        {"armenian", "\xD5\xA1", "\xD4\xB1"},                                          // ա
        {"georgian", "\xE2\xB4\x80", "\xE1\x82\xA0"},                                  // ⴀ
        {"full width", "\xEF\xBD\x81", "\xEF\xBC\xA1"},                                // ａ
        {"four bytes", "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},                        // 𐐨
        {"title digraph", "\xC7\x86\xC7\x85", "\xC7\x84\xC7\x84"},                     // ǆǅ
        {"iota subscript keeps one letter", "\xE1\xBE\xB3", "\xE1\xBE\xBC"},           // ᾳ
        {"no one-letter capital",
         "stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},                                                                             // straße
        {"no case", "\xE6\x97\xA5\xF0\x9F\x98\x80 -_", "\xE6\x97\xA5\xF0\x9F\x98\x80 -_"}, // 日😀
        {"malformed", "a\xFF", "A\xEF\xBF\xBD"},
    };
    // The mapping is one code point to one code point, so ß, whose full capital would be two
    // letters, stays as it is. Its literal is split because a hex escape would otherwise take the
    // following "e" as another digit. The invalid byte FF comes out as U+FFFD, encoded EF BF BD.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8::ToUpper(c.text), c.upper) << c.name;
}

TEST(UnicodeTextTest, ACapitalIsItsOwnCapitalForEveryCodePoint) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t upper = Utf8::ToUpper(c);
        // An assert, not an expect, so the sweep of over a million values stops at the first
        // failure and prints that code point in hex.
        ASSERT_EQ(Utf8::ToUpper(upper), upper) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(UnicodeTextTest, TrimDropsWhiteSpaceOfAnyKindAtBothEndsOnly) {
    struct Case {
        const char* name;
        std::string text;
        std::string trimmed;
    } const cases[] = {
        {"nothing to trim", "ICE", "ICE"},
        {"ascii spaces and tabs", " \t ICE QUEEN \n", "ICE QUEEN"},
        {"no-break and ideographic spaces", "\xC2\xA0ICE\xE3\x80\x80", "ICE"},
        {"only spaces", " \xE2\x80\x83 ", ""},
        {"empty", "", ""},
        {"inner spaces stay", "A  B", "A  B"},
        {"letters that are not spaces", "\xC3\xA9", "\xC3\xA9"},
    };
    // Trimming has to work on whole code points: the ideographic space is the three bytes E3 80
    // 80, while the two bytes of é must both survive. Text made only of spaces must end up empty,
    // with the two ends not crossing.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Utf8::Trim(c.text)), c.trimmed) << c.name;
}

} // namespace
