#include "cloud/framework/pf/Locale.h"

#include "cloud/framework/lang/String.h"

#include <cstdlib>

namespace pf
{

namespace
{

// The system's list: LANGUAGE ("en_GB:de") first, else the locale of the
// messages. "C" and "POSIX" name no language.
std::vector<std::string> systemPreferredLanguages()
{
    std::vector<std::string> languages;
    auto addLocale = [&languages](std::string text)
    {
        text = text.substr(0, text.find_first_of(".@"));
        if (text.empty() || text == "C" || text == "POSIX")
            return;
        for (char& c : text)
        {
            if (c == '_')
                c = '-';
        }
        languages.push_back(text);
    };
    if (const char* list = std::getenv("LANGUAGE"); list && *list)
    {
        for (const std::string& entry : lang::split(list, ":"))
            addLocale(entry);
        if (!languages.empty())
            return languages;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        if (const char* value = std::getenv(name); value && *value)
        {
            addLocale(value);
            break;
        }
    }
    return languages;
}

} // namespace

Locale::Locale() : m_impl(new LocaleImpl)
{
}

std::string Locale::toLocaleCode(const std::string& language)
{
    if (language.size() == 2)
    {
        if (language == "pt")
            return "pt_BR";
        return lang::toLower(language) + "_" + lang::toUpper(language);
    }
    std::string code = language;
    for (char& c : code)
    {
        if (c == '-')
            c = '_';
    }
    if (code == "zh_Hans")
        return "zh_CN";
    if (code == "zh_Hant")
        return "zh_TW";
    return code;
}

std::vector<std::string> Locale::getPreferedLanguages()
{
    std::vector<std::string> codes;
    for (const std::string& language : systemPreferredLanguages())
        codes.push_back(toLocaleCode(language));
    return codes;
}

} // namespace pf
