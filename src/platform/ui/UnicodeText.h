#pragma once

#include <string>
#include <string_view>

namespace Engine::Utf8 {

// The capital of a letter in any script, one code point for one; other code points are returned as
// they are. The same for every language (no locale is read).
char32_t ToUpper(char32_t codepoint);
// Every code point of the UTF-8 text in capitals; malformed bytes read as U+FFFD.
std::string ToUpper(std::string_view text);

// Unicode white space: ASCII spaces and controls such as tab, no-break and typographic spaces.
bool IsWhiteSpace(char32_t codepoint);
// The text without white space at either end.
std::string_view Trim(std::string_view text);

} // namespace Engine::Utf8
