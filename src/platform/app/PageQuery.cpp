/*
 * Translates a page's query string into arguments for the command-line parser. A pair is split
 * first and decoded after, then its name is looked up in two lists: switches, and options that
 * take a value. Names in neither are reported back, not passed on.
 */
#include "platform/app/PageQuery.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {
// These names have to match the parser's options without their dashes, or the parser refuses the
// argument.
constexpr std::array<std::string_view, 4> kSwitches{"autoplay", "offline", "stats", "unthrottled"};
constexpr std::array<std::string_view, 4> kValued{"seed", "frames", "seconds", "resolution-scale"};

bool Contains(const auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool SwitchedOff(std::string_view value) {
    return value == "0" || value == "false" || value == "no" || value == "off";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string DecodeQueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // For "%41" this is 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

PageQuery ArgumentsFromPageQuery(std::string_view query) {
    PageQuery result;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        // Cutting at the raw '&' and '=' before decoding lets a value carry them as %26 and %3D.
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string name = DecodeQueryComponent(pair.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string{} : DecodeQueryComponent(pair.substr(equals + 1));
        if (Contains(kSwitches, name)) {
            if (!SwitchedOff(value)) result.arguments.push_back("--" + name);
        } else if (Contains(kValued, name)) {
            // A missing value goes in as an empty string, so "?seed" fails the parser's number
            // check instead of swallowing the next option.
            result.arguments.push_back("--" + name);
            result.arguments.push_back(value);
        } else if (!name.empty()) {
            result.ignored.push_back(name);
        }
    }
    return result;
}

} // namespace Engine
