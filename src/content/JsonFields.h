#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Content {

// Reads a designer's JSON file field by field. Every mistake throws Engine::DataError with one line
// naming the file, the field and what was expected; a missing field keeps its default.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxArrayLength = 1024;
    static constexpr std::size_t kMaxStringLength = 256;

    // Reads and parses the file, which must hold one object.
    static Json ParseFile(const std::filesystem::path& file);
    // The same for text already read; `fileName` names it in messages.
    static Json ParseText(std::string_view text, const std::string& fileName);

    JsonFields(std::string fileName, const Json& object, std::string path = {});

    // The nested object `key`, or an empty one when it is missing.
    JsonFields Object(std::string_view key) const;
    // The entries of the array `key` as objects, with their own paths.
    std::vector<JsonFields> Objects(std::string_view key, std::size_t minCount,
                                    std::size_t maxCount = kMaxArrayLength) const;

    void Read(std::string_view key, bool& value) const;
    void Read(std::string_view key, int& value, std::int64_t min = std::numeric_limits<int>::min(),
              std::int64_t max = std::numeric_limits<int>::max()) const;
    void Read(std::string_view key, std::uint64_t& value) const;
    void Read(std::string_view key, float& value, float min = -std::numeric_limits<float>::max(),
              float max = std::numeric_limits<float>::max()) const;
    void Read(std::string_view key, std::string& value, std::size_t minLength = 1) const;
    // "#RRGGBB" or "#RRGGBBAA".
    void Read(std::string_view key, Engine::Color& value) const;
    void Read(std::string_view key, std::vector<int>& values, int min, int max,
              std::size_t minCount = 0) const;
    // One of `names`; the value is the position of the name in the list.
    int ReadEnumerator(std::string_view key, std::initializer_list<std::string_view> names,
                       int fallback) const;

    bool Has(std::string_view key) const;
    // Refuses keys not in `known`, so a misspelt field never goes unnoticed.
    void RefuseUnknownKeys(std::initializer_list<std::string_view> known) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;
    std::string FieldPath(std::string_view key) const;
    const std::string& fileName() const { return m_fileName; }

private:
    const Json* Find(std::string_view key) const;

    std::string m_fileName;
    const Json& m_object;
    std::string m_path;
};

} // namespace Kestro::Content
