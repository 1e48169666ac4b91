/*
 * Wraps one UTF-8 string in a small binary stream and unwraps it again, refusing streams of
 * another shape. The layout is a header record of 17 bytes (a type byte and four little-endian
 * int32 values), a string record (type byte, int32 id, length prefix, text) and an end byte.
 * Decoding passes one StreamReader through ReadHeader and then ReadString, in stream order; it
 * carries the position and the first error, which decides the result. IsValidUtf8 also serves the
 * preferences' checks.
 */
#include "platform/storage/SaveStream.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kStringObjectId = 1;
// 31 bits need five groups of seven.
constexpr std::size_t kMaxLengthPrefixBytes = 5;
constexpr std::uint32_t kMaxStreamLength = 0x7fffffff;

// Little-endian whatever the machine: 1 gives 01 00 00 00, and -1 gives ff ff ff ff.
void AppendInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xff));
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 gives ac 02, and 0
// gives a single 00.
void AppendLengthPrefix(std::string& out, std::uint32_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7f) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

// Reads the stream front to back; the first failure is kept as the error.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : m_bytes(bytes) {}

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    // Relies on m_offset not passing the end, or the subtraction would wrap.
    std::size_t remaining() const { return m_bytes.size() - m_offset; }
    std::size_t offset() const { return m_offset; }

    // Returns false so that a check can end with it; later failures do not replace the first
    // message.
    bool Fail(std::string message) {
        if (m_error.empty()) m_error = std::move(message) + " at byte " + std::to_string(m_offset);
        return false;
    }

    std::optional<std::uint8_t> Byte(const char* what) {
        if (remaining() < 1) {
            Fail(std::string("truncated stream: missing ") + what);
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(m_bytes[m_offset++]);
    }

    std::optional<std::int32_t> Int32(const char* what) {
        if (remaining() < 4) {
            Fail(std::string("truncated stream: missing ") + what);
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t(static_cast<std::uint8_t>(m_bytes[m_offset++])) << (8 * i);
        return static_cast<std::int32_t>(bits);
    }

    bool Expect(const char* what, std::int32_t expected) {
        const std::size_t start = m_offset;
        const auto value = Int32(what);
        if (!value) return false;
        if (*value == expected) return true;
        // Steps back so that the error names the byte where the field begins.
        m_offset = start;
        return Fail(std::string("unexpected ") + what + " " + std::to_string(*value) + " (expected " +
                    std::to_string(expected) + ")");
    }

    bool ExpectRecord(std::uint8_t expected, const char* name) {
        const std::size_t start = m_offset;
        const auto type = Byte(name);
        if (!type) return false;
        if (*type == expected) return true;
        m_offset = start;
        return Fail("unexpected record type " + std::to_string(*type) + " (expected " + name + ")");
    }

    // The 7-bit variable-length prefix, in its shortest form and within 31 bits.
    std::optional<std::uint32_t> LengthPrefix() {
        const std::size_t start = m_offset;
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < kMaxLengthPrefixBytes; ++i) {
            const auto byte = Byte("string length");
            if (!byte) return std::nullopt;
            // ac 02 reads as 44 + 2 * 128 = 300.
            length |= std::uint32_t(*byte & 0x7f) << (7 * i);
            // Four bytes fill 28 bits, so the fifth may add three: 07 at most, which also rules
            // out a sixth byte.
            if (i == kMaxLengthPrefixBytes - 1 && *byte > 0x07) break;
            if (!(*byte & 0x80)) {
                // A last byte of zero adds nothing: 80 00 is a longer spelling of 00.
                if (i > 0 && *byte == 0) break;
                return length;
            }
        }
        m_offset = start;
        Fail("bad string length prefix");
        return std::nullopt;
    }

    // The caller checks count against remaining() first. The view points into the input, which
    // must outlive it.
    std::string_view Take(std::size_t count) {
        const std::string_view part = m_bytes.substr(m_offset, count);
        m_offset += count;
        return part;
    }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
    std::string m_error;
};

// The chain stops at the first mismatch, and its order is the order of the bytes.
bool ReadHeader(StreamReader& in) {
    return in.ExpectRecord(kSerializedStreamHeader, "serialization header") &&
           in.Expect("root id", kRootId) && in.Expect("header id", kHeaderId) &&
           in.Expect("major version", kMajorVersion) && in.Expect("minor version", kMinorVersion);
}

std::optional<std::string_view> ReadString(StreamReader& in, std::size_t maxLength) {
    if (!in.ExpectRecord(kBinaryObjectString, "string object") || !in.Expect("object id", kStringObjectId))
        return std::nullopt;
    const auto length = in.LengthPrefix();
    if (!length) return std::nullopt;
    if (*length > maxLength) {
        in.Fail("string length " + std::to_string(*length) + " exceeds the limit of " +
                std::to_string(maxLength));
        return std::nullopt;
    }
    if (*length > in.remaining()) {
        in.Fail("truncated stream: string of " + std::to_string(*length) + " bytes has " +
                std::to_string(in.remaining()));
        return std::nullopt;
    }
    const std::string_view text = in.Take(*length);
    if (!IsValidUtf8(text)) {
        in.Fail("string is not valid UTF-8");
        return std::nullopt;
    }
    return text;
}

// 0 marks a byte that cannot start a sequence: 80 to bf continue one, c0 and c1 would be overlong
// ASCII, and f5 and up lie past U+10FFFF.
std::size_t SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<std::uint8_t>(text[i + k]) & 0xc0) != 0x80) return false;
        // Two-byte sequences need no such check, as their leads start at c2. For longer ones the
        // second byte decides: ed a0 80 would be U+D800, and f4 90 80 80 would be U+110000.
        if (length >= 3) {
            const auto second = static_cast<std::uint8_t>(text[i + 1]);
            if (lead == 0xe0 && second < 0xa0) return false; // overlong
            if (lead == 0xed && second > 0x9f) return false; // surrogate
            if (lead == 0xf0 && second < 0x90) return false; // overlong
            if (lead == 0xf4 && second > 0x8f) return false; // past U+10FFFF
        }
        i += length;
    }
    return true;
}

std::string EncodeStringStream(std::string_view utf8) {
    // The format has no room for longer strings; cutting one short would corrupt the save.
    if (utf8.size() > kMaxStreamLength) throw std::length_error("string too long for the save stream");
    std::string out;
    // The framing takes 17 + 5 + 1 bytes and a prefix of 1 to 5, so 28 at most, and one allocation
    // is enough.
    out.reserve(utf8.size() + 32);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    AppendInt32(out, kRootId);
    AppendInt32(out, kHeaderId);
    AppendInt32(out, kMajorVersion);
    AppendInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    AppendInt32(out, kStringObjectId);
    AppendLengthPrefix(out, static_cast<std::uint32_t>(utf8.size()));
    out.append(utf8);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

bool DecodeStringStream(std::string_view bytes, std::string& value, std::string* error,
                        std::size_t maxLength) {
    StreamReader in(bytes);
    std::optional<std::string_view> text;
    if (ReadHeader(in)) text = ReadString(in, maxLength);
    if (text && in.ExpectRecord(kMessageEnd, "message end") && in.remaining() > 0)
        in.Fail(std::to_string(in.remaining()) + " bytes of trailing data after the message end");
    if (in.failed()) {
        if (error) *error = in.error();
        return false;
    }
    // Without a failure text is set, as each path that returns nothing records one. value is
    // written only here, so a failed decode leaves it as it was.
    value.assign(*text);
    return true;
}

} // namespace Engine
