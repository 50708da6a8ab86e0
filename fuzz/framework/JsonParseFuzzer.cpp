// Any text either parses or throws ParseError; a parsed array or object is
// written as text that parses again (numbers may move to a neighbouring
// double, so the texts are not compared).
#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <cstdlib>
#include <string>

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
    return 0;
}
