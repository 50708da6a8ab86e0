/*
 * Turns cloud content into a JSON object and back, and compares two contents by value. Writing
 * takes the JSON form from the variant's alternative, but reading has to infer it from the text,
 * so a number can change its form on the way. The comparison makes up for this by treating
 * integers and doubles as one kind.
 */
#include "game/plugins/CloudValueJson.h"

#include "cloud/framework/util/JSON.h"

namespace game_plugins
{
namespace
{
std::optional<CloudValue> CloudValueOf(const util::JSON& json)
{
    switch (json.getType())
    {
    case util::JSON::TYPE_STRING: return CloudValue(json.getString());
    case util::JSON::TYPE_BOOL: return CloudValue(json.getBool());
    case util::JSON::TYPE_NUMBER:
        // A number without a fraction becomes an integer: 2.0 reads back as 2, while 2.5 stays a
        // double.
        if (static_cast<double>(json.getLong()) == json.getDouble())
            return CloudValue(json.getLong());
        return CloudValue(json.getDouble());
    default: return std::nullopt; // the user defaults hold no lists or records
    }
}
std::optional<double> NumberOf(const CloudValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    return std::nullopt;
}

// Integer 2 equals double 2.0, but a bool is no number here, so true differs from 1.
bool SameValue(const CloudValue& a, const CloudValue& b)
{
    const std::optional<double> x = NumberOf(a);
    const std::optional<double> y = NumberOf(b);
    if (x && y)
        return *x == *y;
    return a == b;
}
} // namespace

std::string CloudContentsToJson(const CloudContents& contents, bool pretty)
{
    // Starting from an object keeps empty contents an object, which CloudContentsFromJson insists
    // on.
    util::JSON json{util::JSON::ObjectType{}};
    for (const auto& [key, value] : contents)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            json[key] = *text;
        else if (const auto* integer = std::get_if<std::int64_t>(&value))
            json[key] = *integer;
        else if (const auto* number = std::get_if<double>(&value))
            json[key] = *number;
        else if (const auto* flag = std::get_if<bool>(&value))
            json[key] = *flag;
    }
    return json.toString(pretty);
}

std::optional<CloudContents> CloudContentsFromJson(const std::string& json)
{
    util::JSON parsed;
    try
    {
        parsed.parse(json);
    }
    catch (const util::JSON::JSONException&)
    {
        return std::nullopt;
    }
    // Valid JSON of another kind, such as a list, is refused like broken text.
    if (!parsed.isObject())
        return std::nullopt;
    CloudContents contents;
    for (const auto& [key, member] : parsed.getObject())
        if (const std::optional<CloudValue> value = CloudValueOf(member))
            contents.emplace(key, *value);
    return contents;
}

bool SameCloudContents(const CloudContents& a, const CloudContents& b)
{
    if (a.size() != b.size())
        return false;
    // Both maps are sorted by key, so equal contents line up pair by pair; the size check keeps y
    // within b.
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || !SameValue(x->second, y->second))
            return false;
    return true;
}

} // namespace game_plugins
