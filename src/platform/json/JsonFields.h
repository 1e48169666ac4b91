#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonFields;

// How a row of a field table reads its key into the structure being read.
template <class T>
using JsonFieldReader = std::function<void(const JsonFields& fields, std::string_view key, T& target)>;

enum class JsonPresence { Optional, Required };

// One field of a structure: its key, how it is read and whether it must be there.
template <class T> struct JsonField {
    std::string_view key;
    JsonFieldReader<T> read;
    JsonPresence presence = JsonPresence::Optional;
};

// Every field a structure may hold, named once: the reading and the refusal of unknown keys both
// follow from it.
template <class T> using JsonTable = std::vector<JsonField<T>>;

// Reads a hand-written JSON file field by field. Every mistake throws DataError with one line naming
// the file, the field and what was expected there: `<file>: field "x.y[2].z": expected ...`. A
// missing optional field keeps the value it had.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;
    // One bound for every hand-written file: far beyond any we ship, small enough to parse at once.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxArrayLength = 1024;
    static constexpr std::size_t kMaxStringLength = 256;

    // Reads and parses the file, which must be a regular file (never a folder or a pipe, which is
    // refused without waiting on it) holding one object.
    static Json ParseFile(const std::filesystem::path& file);
    // The same for text already read; `fileName` names it in messages.
    static Json ParseText(std::string_view text, const std::string& fileName);

    JsonFields(std::string fileName, const Json& object, std::string path = {});

    // Refuses a key the table does not name, then reads the rows in their order.
    template <class T> void ReadTable(const JsonTable<T>& table, T& target) const {
        std::vector<std::string_view> keys;
        keys.reserve(table.size());
        for (const JsonField<T>& field : table)
            keys.push_back(field.key);
        RefuseUnknownKeys(keys);
        for (const JsonField<T>& field : table) {
            if (field.presence == JsonPresence::Optional) {
                field.read(*this, field.key, target);
                continue;
            }
            field.read(Requiring(field.key), field.key, target);
            // A reader that never looked the key up must not let a required field go missing.
            if (!Has(field.key)) Fail(field.key, "a value");
        }
    }

    // The nested object `key`, or an empty one when it is missing.
    JsonFields Object(std::string_view key) const;
    // The entries of the array `key` as objects, with their own paths ("key[2]").
    std::vector<JsonFields> Objects(std::string_view key, std::size_t minCount,
                                    std::size_t maxCount = kMaxArrayLength) const;

    // Each returns whether the field was there; a value out of its bounds throws.
    bool Read(std::string_view key, bool& value) const;
    bool Read(std::string_view key, int& value, std::int64_t min = std::numeric_limits<int>::min(),
              std::int64_t max = std::numeric_limits<int>::max()) const;
    bool Read(std::string_view key, std::uint64_t& value) const;
    bool Read(std::string_view key, float& value, float min = -std::numeric_limits<float>::max(),
              float max = std::numeric_limits<float>::max()) const;
    bool Read(std::string_view key, double& value, double min, double max) const;
    bool Read(std::string_view key, std::string& value, std::size_t minLength = 1,
              std::size_t maxLength = kMaxStringLength) const;
    // "#RRGGBB" or "#RRGGBBAA".
    bool Read(std::string_view key, Color& value) const;
    // Three numbers, each from -limit to limit.
    bool Read(std::string_view key, Vector3& value, float limit) const;
    bool Read(std::string_view key, std::vector<int>& values, int min, int max,
              std::size_t minCount = 0) const;
    // One of `names`; the value is the position of the name in the list.
    int ReadEnumerator(std::string_view key, std::span<const std::string_view> names, int fallback) const;

    bool Has(std::string_view key) const;

    // Throws the message for `key`, adding what the file holds there.
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;
    // Throws the message for this object itself.
    [[noreturn]] void FailHere(std::string_view expected) const;
    std::string FieldPath(std::string_view key) const;
    const std::string& path() const { return m_path; }
    const std::string& fileName() const { return m_fileName; }

private:
    template <class Number>
    bool ReadNumber(std::string_view key, Number& value, Number min, Number max) const;
    // Refuses keys not in `known`, so a misspelt field never goes unnoticed.
    void RefuseUnknownKeys(std::span<const std::string_view> known) const;
    // A copy that refuses a missing `key`.
    JsonFields Requiring(std::string_view key) const;
    // The value of `key`; when it is missing and required, fails expecting `expected`.
    const Json* Find(std::string_view key, std::string_view expected) const;

    std::string m_fileName;
    const Json* m_object;
    std::string m_path;
    std::string_view m_requiredKey;
};

} // namespace Engine
