#pragma once

#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Reads one code point at `index` and moves past it; malformed bytes read as U+FFFD, one byte each.
char32_t Next(std::string_view text, std::size_t& index);
void Append(std::string& out, char32_t codepoint);
std::size_t CodepointCount(std::string_view text);
// Removes the last code point; false when the string was empty.
bool PopBack(std::string& text);

} // namespace Engine::Utf8
