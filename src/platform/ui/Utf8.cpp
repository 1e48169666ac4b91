/*
 * Decodes, encodes, counts and trims UTF-8 text held in plain byte strings. Next is the one
 * decoder, and CodepointCount is a loop over it, so the count agrees with what a reader calling
 * Next would see. PopBack works backwards from the end instead, using only the continuation-byte
 * pattern.
 */
#include "platform/ui/Utf8.h"

namespace Engine::Utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
} // namespace

// `index` must be below text.size() on entry, as the lead byte is read unchecked. Each path moves
// it forward by at least one, so loops over Next end.
char32_t Next(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    int length = 1;
    char32_t codepoint = lead;
    // Leads from 0xF5 up could only encode values beyond 0x10FFFF, so they fall through to the
    // malformed branch, as do 0xC0, 0xC1 and stray continuation bytes.
    if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        codepoint = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if (lead >= 0x80) {
        ++index;
        return kReplacement;
    }
    if (index + length > text.size()) {
        ++index;
        return length == 1 ? codepoint : kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[index + i]);
        if (!IsContinuation(byte)) {
            ++index;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codepoint = (codepoint << 6) | (byte & 0x3F);
    }
    index += length;
    // Rejects values written with more bytes than needed, such as E0 80 AF for 0x2F. Two-byte
    // forms need no test, because leads start at 0xC2, whose smallest value is 0x80.
    const bool overlong = (length == 3 && codepoint < 0x800) || (length == 4 && codepoint < 0x10000);
    const bool invalid = codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF);
    return overlong || invalid ? kReplacement : codepoint;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t CodepointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        Next(text, i);
        ++count;
    }
    return count;
}

bool PopBack(std::string& text) {
    if (text.empty()) return false;
    std::size_t end = text.size() - 1;
    // Steps back to the lead byte, removing four bytes at most however long a run of stray
    // continuation bytes is. For 61 E2 82 AC, `end` goes from 3 to 1 and only 61 remains.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end])) && text.size() - end < 4)
        --end;
    text.erase(end);
    return true;
}

} // namespace Engine::Utf8
