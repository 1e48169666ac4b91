#pragma once

#include "platform/json/JsonFields.h"

#include <string_view>
#include <utility>
#include <vector>

// Readers for the rows of a field table, so that a structure is described once as
// {key, how to read it, presence} and its unknown keys follow from the same rows.
namespace Engine::JsonRows {

// The member, read by JsonFields::Read with the given bounds.
template <class T, class M, class... Bounds> JsonFieldReader<T> Member(M T::*member, Bounds... bounds) {
    return [member, bounds...](const JsonFields& fields, std::string_view key, T& target) {
        fields.Read(key, target.*member, bounds...);
    };
}

// An enumeration member named by one of `names`, in the order of its enumerators.
template <class T, class E> JsonFieldReader<T> Enumerator(E T::*member, std::vector<std::string_view> names) {
    return [member, names = std::move(names)](const JsonFields& fields, std::string_view key, T& target) {
        target.*member = static_cast<E>(fields.ReadEnumerator(key, names, static_cast<int>(target.*member)));
    };
}

// A nested object read by its own table.
template <class T, class M> JsonFieldReader<T> Nested(M T::*member, JsonTable<M> table) {
    return [member, table = std::move(table)](const JsonFields& fields, std::string_view key, T& target) {
        fields.Object(key).ReadTable(table, target.*member);
    };
}

// An array of objects, each read by the table into a new entry.
template <class T, class M>
JsonFieldReader<T> List(std::vector<M> T::*member, std::size_t minCount, std::size_t maxCount,
                        JsonTable<M> table) {
    return [member, minCount, maxCount, table = std::move(table)](const JsonFields& fields,
                                                                  std::string_view key, T& target) {
        const std::vector<JsonFields> objects = fields.Objects(key, minCount, maxCount);
        if (!fields.Has(key)) return;
        std::vector<M> entries;
        entries.reserve(objects.size());
        for (const JsonFields& entry : objects)
            entry.ReadTable(table, entries.emplace_back());
        target.*member = std::move(entries);
    };
}

} // namespace Engine::JsonRows
