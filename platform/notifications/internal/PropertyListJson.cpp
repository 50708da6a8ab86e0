/*
 * Writes property-list values as JSON objects with one key for the kind, and reads them back.
 * Writing visits the variant; reading tests for the known keys in a fixed order and takes the
 * first it finds. Nested arrays and dictionaries recurse through the two public functions. Input
 * of no known kind gives a default value, while a known key holding the wrong JSON type makes
 * nlohmann throw, which the caller has to handle.
 */
#include "platform/notifications/internal/PropertyListJson.h"

namespace platform
{
namespace
{
struct ToJson
{
    nlohmann::json operator()(const PropertyListNull&) const { return {{"null", true}}; }
    nlohmann::json operator()(const std::string& text) const { return {{"text", text}}; }
    nlohmann::json operator()(const PropertyListNumber& n) const
    {
        return {{"number", {{"type", n.typeCode}, {"real", n.real}, {"integer", n.integer}}}};
    }
    nlohmann::json operator()(const PropertyListDate& d) const { return {{"date", d.sinceReferenceDate}}; }
    nlohmann::json operator()(const std::vector<std::uint8_t>& bytes) const { return {{"data", bytes}}; }
    nlohmann::json operator()(const std::shared_ptr<PropertyListArray>& items) const
    {
        nlohmann::json array = nlohmann::json::array();
        // A null pointer is written like an empty array, so the difference is lost on reading.
        if (items != nullptr)
            for (const auto& item : *items)
                array.push_back(PropertyListToJson(item));
        return {{"array", array}};
    }
    nlohmann::json operator()(const std::shared_ptr<PropertyListDictionary>& entries) const
    {
        nlohmann::json list = nlohmann::json::array();
        if (entries != nullptr)
            for (const auto& [key, item] : *entries)
                list.push_back({key, PropertyListToJson(item)});
        return {{"dictionary", list}};
    }
};
} // namespace

nlohmann::json PropertyListToJson(const PropertyListValue& value)
{
    return std::visit(ToJson{}, value.value);
}

PropertyListValue PropertyListFromJson(const nlohmann::json& json)
{
    if (!json.is_object())
        return {};
    if (json.contains("text"))
        return MakeText(json.at("text").get<std::string>());
    if (json.contains("number"))
    {
        // Missing fields take the defaults given here; a field of the wrong type throws.
        const auto& n = json.at("number");
        return {PropertyListNumber{n.value("type", "d"), n.value("real", 0.0), n.value("integer", std::int64_t(0))}};
    }
    if (json.contains("date"))
        return {PropertyListDate{json.at("date").get<double>()}};
    if (json.contains("data"))
        return {json.at("data").get<std::vector<std::uint8_t>>()};
    if (json.contains("array"))
    {
        PropertyListArray items;
        for (const auto& item : json.at("array"))
            items.push_back(PropertyListFromJson(item));
        return MakeArray(std::move(items));
    }
    if (json.contains("dictionary"))
    {
        PropertyListDictionary entries;
        for (const auto& entry : json.at("dictionary"))
            if (entry.is_array() && entry.size() == 2 && entry[0].is_string())
                entries.emplace_back(entry[0].get<std::string>(), PropertyListFromJson(entry[1]));
        return MakeDictionary(std::move(entries));
    }
    // {"null": true} also ends here, since no branch above tests for that key.
    return {};
}

} // namespace platform
