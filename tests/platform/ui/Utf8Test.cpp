/*
 * Checks decoding of UTF-8 text into code points, and that encoding a code point and decoding it
 * again gives it back. Malformed input must still yield a result: replacement characters take the
 * place of what cannot be decoded.
 */
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // The decoder moves the index itself, so this loop ends only because each call consumes at
    // least one byte, even of bad input.
    for (std::size_t i = 0; i < text.size();)
        out.push_back(Utf8::Next(text, i));
    return out;
}

TEST(Utf8Test, WellFormedTextDecodesAndMalformedBytesReadAsOneReplacementEach) {
    constexpr char32_t R = 0xFFFD;
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    } const cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"lone continuation",
         "\x80"
         "a",
         {R, 'a'}},
        {"overlong lead", "\xC0\xAF", {R, R}},
        {"never a lead", "\xF5\x80\x80\x80", {R, R, R, R}},
        {"never a lead either", "\xFF\xBF\xBF", {R, R, R}},
        {"truncated", "\xE2\x82", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
    };
    // A cut-off sequence gives one replacement per byte, but a complete sequence with a forbidden
    // value gives a single one: F4 90 80 80 would be 0x110000, just past the limit.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.text), c.expected) << c.name;
}

TEST(Utf8Test, WhatIsAppendedDecodesBackToTheSameCodePoints) {
    // One value for each encoded length from one to four bytes; 0x7FF and 0x10FFFF are the largest
    // of theirs.
    for (char32_t c : {char32_t{'x'}, char32_t{0x7FF}, char32_t{0xFFFD}, char32_t{0x10FFFF}}) {
        std::string text;
        Utf8::Append(text, c);
        EXPECT_EQ(Decode(text), std::vector<char32_t>{c});
    }
}

} // namespace
