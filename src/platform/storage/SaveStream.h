#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The binary stream of the save file: a serialization header (root id 1, header id -1, version 1.0),
// one string object (id 1) holding length-prefixed UTF-8, and the end-of-message record.

// The whole stream for `utf8`; the bytes are copied as given (callers hand in valid UTF-8).
// Throws std::length_error past 2^31 - 1 bytes, which the format cannot hold.
std::string EncodeStringStream(std::string_view utf8);

// Accepts exactly the stream EncodeStringStream writes: the same records, ids and versions, a
// shortest-form length no larger than maxLength, valid UTF-8, nothing after the end record.
// Anything else returns false with `error` (if given) saying what is wrong; `value` is then untouched.
bool DecodeStringStream(std::string_view bytes, std::string& value, std::string* error = nullptr,
                        std::size_t maxLength = 64u << 20);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace Engine
