#pragma once

// A property-list value as the platform hands it over in notifications:
// dictionaries with text keys, arrays, texts, byte blocks, dates, numbers
// (with the one-letter type code of how they were made) and the null value.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform
{
struct PropertyListValue;
using PropertyListDictionary = std::vector<std::pair<std::string, PropertyListValue>>; // in enumeration order
using PropertyListArray = std::vector<PropertyListValue>;

struct PropertyListNumber
{
    std::string typeCode; // "c" bool, "i" int32, "q" int64, "f" float, "d" double, others as made
    double real = 0;
    std::int64_t integer = 0;
};

struct PropertyListDate
{
    double sinceReferenceDate = 0; // seconds since 2001-01-01 00:00:00 UTC
};

struct PropertyListNull
{
};

struct PropertyListValue
{
    std::variant<PropertyListNull, std::string, PropertyListNumber, PropertyListDate, std::vector<std::uint8_t>,
                 std::shared_ptr<PropertyListArray>, std::shared_ptr<PropertyListDictionary>>
        value;
};

inline PropertyListValue MakeText(std::string text)
{
    return {std::move(text)};
}
inline PropertyListValue MakeInt32(std::int32_t v)
{
    return {PropertyListNumber{"i", double(v), v}};
}
inline PropertyListValue MakeInt64(std::int64_t v)
{
    return {PropertyListNumber{"q", double(v), v}};
}
inline PropertyListValue MakeBool(bool v)
{
    return {PropertyListNumber{"c", v ? 1.0 : 0.0, v ? 1 : 0}};
}
inline PropertyListValue MakeDouble(double v)
{
    return {PropertyListNumber{"d", v, std::int64_t(v)}};
}
inline PropertyListValue MakeDictionary(PropertyListDictionary entries)
{
    return {std::make_shared<PropertyListDictionary>(std::move(entries))};
}
inline PropertyListValue MakeArray(PropertyListArray items)
{
    return {std::make_shared<PropertyListArray>(std::move(items))};
}

// The entry of a dictionary value with that key, or null.
inline const PropertyListValue* FindEntry(const PropertyListValue& dictionary, const std::string& key)
{
    const auto* entries = std::get_if<std::shared_ptr<PropertyListDictionary>>(&dictionary.value);
    if (entries == nullptr || *entries == nullptr)
        return nullptr;
    for (const auto& [name, value] : **entries)
        if (name == key)
            return &value;
    return nullptr;
}

} // namespace platform
