// Any text either parses or throws ParseError; a parsed array or object is
// written as text that parses again (numbers may move to a neighbouring
// double, so the texts are not compared). What parsed is then used as the
// cloud code uses a reply: every member read through the typed getters (a
// wrong type throws BadType, a missing key KeyNotFound), copied, moved and
// written again, the copy the same text as the original.
#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace
{

void Use(const util::JSON& value, int depth)
{
    try
    {
        (void)value.getBool();
    }
    catch (const util::JSON::BadType&)
    {
    }
    try
    {
        (void)value.getInt();
        (void)value.getULong();
        (void)value.getFloat();
    }
    catch (const util::JSON::BadType&)
    {
    }
    try
    {
        (void)value.getString().size();
    }
    catch (const util::JSON::BadType&)
    {
    }
    if (depth > 64)
        return;
    if (value.isArray())
        for (const util::JSON& element : value.getArray())
            Use(element, depth + 1);
    if (value.isObject())
    {
        for (const auto& [key, member] : value.getObject())
        {
            if (!value.hasKey(key) || value.hasString(key) != member.isString() ||
                value.hasNumber(key) != member.isNumber() || value.hasObject(key) != member.isObject())
                std::abort();
            Use(value.getValue(key), depth + 1);
        }
        try
        {
            (void)value.getValue(std::string("\x01missing"));
            std::abort();
        }
        catch (const util::JSON::KeyNotFound&)
        {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    util::JSON value;
    try
    {
        value.parse(text);
    }
    catch (const util::JSON::ParseError&)
    {
        return 0;
    }
    if (!value.isArray() && !value.isObject())
        return 0;
    util::JSON again;
    again.parse(value.toString());
    if (again.getType() != value.getType())
        std::abort();
    again.parse(value.toString(true));
    Use(value, 0);
    const util::JSON copy(value);
    if (copy.toString() != value.toString())
        std::abort();
    util::JSON moved(std::move(again));
    moved = copy;
    if (moved.toString(true) != value.toString(true))
        std::abort();
    return 0;
}
