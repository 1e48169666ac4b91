/*
 * Tests the binary wrapping of a single string: a fixed header, a string record with a
 * variable-length size prefix, the text, and an end byte. Expected streams are assembled by hand
 * from raw bytes, so the encoder is checked against exact output and not only against its own
 * decoder. The decoder must refuse anything that departs from this layout, give a reason, and
 * leave the caller's output string as it was.
 */
#include "platform/storage/SaveStream.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Taking ints lets callers list bytes such as 0xff, which would be a narrowing error in a list of
// signed chars.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The 17 bytes are a record type at offset 0, then four little-endian 32-bit numbers: root id 1 at
// offset 1, header id -1 at 5, major version 1 at 9 and minor version 0 at 13.
const std::string kHeader = Bytes(
    {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
// The record type lands at offset 17 of the stream and object id 1 at offsets 18 to 21, which the
// patched cases below rely on.
const std::string kStringRecord = Bytes({0x06, 0x01, 0x00, 0x00, 0x00});
const std::string kEnd = Bytes({0x0b});

// The prefix is passed as raw bytes and not computed from the text, so tests can also build
// streams whose length is wrong.
std::string Stream(const std::string& lengthPrefix, const std::string& text) {
    return kHeader + kStringRecord + lengthPrefix + text + kEnd;
}

} // namespace

TEST(SaveStreamTest, AShortStringHasTheseExactBytes) {
    EXPECT_EQ(EncodeStringStream("{\"a\":1}"), Stream(Bytes({7}), "{\"a\":1}"));
    EXPECT_EQ(EncodeStringStream(""), Stream(Bytes({0}), ""));
}

TEST(SaveStreamTest, LongerStringsCarryAMultiByteLengthPrefix) {
    const std::string text128(128, 'x');
    EXPECT_EQ(EncodeStringStream(text128), Stream(Bytes({0x80, 0x01}), text128));
    // Each prefix byte carries seven bits, lowest first, and its top bit says that more follow.
    // 300 is 2 * 128 + 44, so the bytes are 44 + 128 = 0xac and then 0x02.
    const std::string text300(300, 'y'); // 300 = 0b10'0101100
    EXPECT_EQ(EncodeStringStream(text300), Stream(Bytes({0xac, 0x02}), text300));
    const std::string text20000(20000, 'z'); // 20000 = 1'0011100'0100000
    EXPECT_EQ(EncodeStringStream(text20000), Stream(Bytes({0xa0, 0x9c, 0x01}), text20000));
}

TEST(SaveStreamTest, RoundTripsEveryLengthClassAndUtf8) {
    // The lengths sit on both sides of the points where the prefix grows: 127 and 128, then 16383
    // and 16384. The 2,100,000 bytes exceed 2,097,152 and so need four prefix bytes.
    const std::vector<std::string> texts = {
        "",
        "a",
        std::string(127, 'q'),
        std::string(128, 'r'),
        std::string(16383, 's'),
        std::string(16384, 't'),
        std::string(2'100'000, 'u'),
        "{\"playerName\":\"Ren\xc3\xa9\",\"x\":\"\xe2\x9d\x84\xf0\x9f\x90\xa7\"}",
        std::string("nul\0inside", 10)};
    for (const std::string& text : texts) {
        std::string decoded, error;
        ASSERT_TRUE(DecodeStringStream(EncodeStringStream(text), decoded, &error))
            << text.size() << ": " << error;
        EXPECT_EQ(decoded, text);
    }
}

TEST(SaveStreamTest, EveryTruncationIsRefused) {
    const std::string whole = EncodeStringStream(std::string(200, 'k'));
    // The whole stream has 17 + 5 + 2 + 200 + 1 = 225 bytes, so the cuts run from 0 to 224 and
    // fall in every part, including just before the end byte.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::string value = "unchanged", error;
        EXPECT_FALSE(DecodeStringStream(whole.substr(0, size), value, &error)) << size;
        EXPECT_EQ(value, "unchanged");
        EXPECT_FALSE(error.empty());
    }
}

TEST(SaveStreamTest, MalformedStreamsAreRefusedWithAReason) {
    const std::string good = Stream(Bytes({2}), "hi");
    // Works on a copy with one byte changed, so each patched case has exactly one defect and good
    // stays intact.
    auto patched = [&](std::size_t at, int byte) {
        std::string s = good;
        s[at] = static_cast<char>(byte);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The reason shows which check fired. The bytes ff ff ff ff 07 encode 2147483647, a valid
    // prefix that must be stopped by the limit, while 0f as the last byte goes past 31 bits. The
    // bytes 82 00 mean 2 as well, but take two bytes where one is enough.
    const std::vector<Case> cases = {
        {"no bytes", "", "truncated"},
        {"another first record", patched(0, 0x01), "record type"},
        {"root id 2", patched(1, 0x02), "root id"},
        {"header id 0", patched(5, 0x00), "header id"},
        {"major version 2", patched(9, 0x02), "major version"},
        {"minor version 1", patched(13, 0x01), "minor version"},
        {"a class record instead of the string", patched(17, 0x05), "record type"},
        {"object id 2", patched(18, 0x02), "object id"},
        {"object id with a high byte", patched(21, 0x01), "object id"},
        {"length past the end", Stream(Bytes({9}), "hi"), "truncated"},
        {"length far past the end", Stream(Bytes({0xff, 0xff, 0xff, 0xff, 0x07}), "hi"), "limit"},
        {"length prefix not in shortest form", Stream(Bytes({0x82, 0x00}), "hi"), "length prefix"},
        {"length prefix above 31 bits", Stream(Bytes({0xff, 0xff, 0xff, 0xff, 0x0f}), "hi"), "length prefix"},
        {"length prefix of six bytes", Stream(Bytes({0x82, 0x80, 0x80, 0x80, 0x80, 0x00}), "hi"),
         "length prefix"},
        {"other record instead of the end", patched(good.size() - 1, 0x0c), "record type"},
        {"two message ends", good + kEnd, "trailing"},
        {"trailing garbage", good + "junk", "trailing"},
        {"a second string record",
         kHeader + kStringRecord + Bytes({1}) + "a" + kStringRecord + Bytes({1}) + "b" + kEnd, "record type"},
        {"invalid UTF-8 byte", Stream(Bytes({2}), Bytes({0xc3, 0x28})), "UTF-8"},
        {"overlong UTF-8", Stream(Bytes({2}), Bytes({0xc0, 0xaf})), "UTF-8"},
        {"UTF-16 surrogate", Stream(Bytes({3}), Bytes({0xed, 0xa0, 0x80})), "UTF-8"},
        {"code point past U+10FFFF", Stream(Bytes({4}), Bytes({0xf4, 0x90, 0x80, 0x80})), "UTF-8"},
        {"cut UTF-8 sequence", Stream(Bytes({2}), Bytes({'a', 0xe2})), "UTF-8"},
    };
    for (const Case& c : cases) {
        std::string value = "unchanged", error;
        EXPECT_FALSE(DecodeStringStream(c.bytes, value, &error)) << c.what;
        EXPECT_EQ(value, "unchanged") << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SaveStreamTest, TheLengthLimitIsTheCallersChoice) {
    const std::string stream = EncodeStringStream(std::string(1000, 'm'));
    std::string value, error;
    // The limit is inclusive: 1000 bytes are refused at 999 and accepted at 1000.
    EXPECT_FALSE(DecodeStringStream(stream, value, &error, 999));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
    EXPECT_TRUE(DecodeStringStream(stream, value, &error, 1000));
}
