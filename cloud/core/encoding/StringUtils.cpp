#include "cloud/core/encoding/StringUtils.h"

#include <ctime>

namespace tmv
{

namespace
{

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

} // namespace

std::string urlEncode(const std::string& text)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
    {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c))
        {
            out += ch;
        }
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string appendEncodedParameter(std::string text, const std::pair<std::string, std::string>& parameter)
{
    if (!text.empty())
        text += '&';
    text += urlEncode(parameter.first);
    text += '=';
    text += urlEncode(parameter.second);
    return text;
}

std::string boolToString(bool value)
{
    return value ? "true" : "false";
}

std::string uint64ToString(uint64_t value)
{
    return std::to_string(value);
}

std::string getUtcOffset()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    long offset = local.tm_gmtoff;
    if (local.tm_isdst != 0)
        offset -= 3600;
    return std::to_string(offset);
}

std::string getDefaultDistributionChannel()
{
    return "Apple";
}

} // namespace tmv
