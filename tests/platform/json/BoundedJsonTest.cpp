/*
 * Runs the JSON parser with a nesting bound and checks both outcomes: accepted text gives a value,
 * refused text gives the path of the faulty field and what was expected there.
 */
#include "platform/json/BoundedJson.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace {

// Nested(2) gives "[[]]".
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The path to the innermost array, so Indices(2) gives "[0][0]".
std::string Indices(int count) {
    std::string path;
    for (int i = 0; i < count; ++i)
        path += "[0]";
    return path;
}

TEST(BoundedJsonTest, AFaultIsNamedByTheFieldItSitsInAndDepthStopsAtTheBound) {
    struct Case {
        std::string text;
        bool accepted;
        std::string path;     // where the parser says it stopped
        std::string expected; // a part of what it expected there
    };
    // With a bound of 16, the 17th bracket is refused and sits 16 indices deep. The number 1e400
    // is valid JSON but too large for a double.
    const Case cases[] = {
        {Nested(16), true, "", ""},
        {Nested(17), false, Indices(16), "no more than 16 levels of nesting"},
        {R"({"a": {"b": [true, [0, 1e400]]}})", false, "a.b[1][1]", "a number the game can hold"},
        {R"({"a": {"b": tru}})", false, "a.b", "valid JSON (parse error"},
        {R"({"a": 1} x)", false, "", "valid JSON"},
        {"", false, "", "valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const BoundedJsonParse parsed = ParseBoundedJson(c.text, 16);
        EXPECT_EQ(parsed.value.has_value(), c.accepted) << parsed.Message();
        if (c.accepted) continue;
        EXPECT_EQ(parsed.path, c.path);
        EXPECT_NE(parsed.expected.find(c.expected), std::string::npos) << parsed.expected;
        // The library's own exception prefix must not reach the reader.
        EXPECT_EQ(parsed.expected.find("[json.exception"), std::string::npos) << parsed.expected;
    }
    // An empty path means the whole document, so the field part is left out.
    EXPECT_EQ(JsonFieldMessage("f.json", "a.b", "x"), "f.json: field \"a.b\": expected x");
    EXPECT_EQ(JsonFieldMessage("f.json", "", "x"), "f.json: expected x");
}

} // namespace
