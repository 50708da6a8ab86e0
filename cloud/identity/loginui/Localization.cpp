/*
 * Turns text keys into words of the chosen language, falling back to the default text the caller
 * supplies. One process-wide state holds the language folder's name and the table read from it;
 * selecting a language replaces both, and later lookups read them. Codes come in two spellings,
 * the service's and the folders', and are converted on the way in and out. No set-up call is
 * needed, since the first text lookup selects the device language if nothing was selected before.
 */
#include "cloud/identity/loginui/Localization.h"

#include "cloud/framework/pf/Locale.h"
#include "platform/views/BundleResources.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace tmv::loginui
{

namespace
{

struct State
{
    std::string language;
    // Without a value every lookup gives its default; a file with no usable line still counts as a
    // table.
    std::optional<std::map<std::string, std::string>> table;
    // Set even by a selection that found no table, so that the first lookup does not override it.
    bool selected = false;
};

State& state()
{
    static State s;
    return s;
}

std::string devicePreferredLanguage()
{
    const std::vector<std::string> languages = pf::Locale().getPreferedLanguages();
    return languages.empty() ? std::string() : languages.front();
}

std::string toFolderCode(const std::string& code)
{
    if (code == "pt_BR")
        return "pt";
    if (code == "zh_CN")
        return "zh-Hans";
    if (code == "zh_TW")
        return "zh-Hant";
    return code;
}

// Undoes toFolderCode for its three special codes: "pt_BR" becomes "pt" on the way in and "pt_BR"
// again here.
std::string toServiceCode(const std::string& language)
{
    if (language == "pt")
        return "pt_BR";
    if (language == "zh-Hans")
        return "zh_CN";
    if (language == "zh-Hant")
        return "zh_TW";
    return language;
}

// Reads a quoted text starting at `pos` (at the opening quote); handles the
// escapes \" \\ \n.
bool readQuoted(const std::string& line, size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos)
    {
        char c = line[pos];
        if (c == '"')
        {
            // Leaves pos behind the closing quote, so the caller's search for '=' cannot hit one
            // inside the key.
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < line.size())
        {
            c = line[++pos];
            if (c == 'n')
                c = '\n';
        }
        out += c;
    }
    // The line ended before a closing quote; the caller drops the entry.
    return false;
}

// An entry must fit on one line. Lines that do not parse are skipped, and a repeated key keeps its
// last text.
std::map<std::string, std::string> readTable(const std::filesystem::path& file)
{
    std::map<std::string, std::string> table;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
    {
        size_t pos = line.find('"');
        std::string key;
        std::string text;
        if (pos == std::string::npos || !readQuoted(line, pos, key))
            continue;
        pos = line.find('=', pos);
        if (pos == std::string::npos)
            continue;
        pos = line.find('"', pos);
        if (pos == std::string::npos || !readQuoted(line, pos, text))
            continue;
        table[key] = text;
    }
    return table;
}

std::filesystem::path tableFile(const std::string& language)
{
    return platform::PathForResource("Localizable", "strings", "halverydata/" + language + ".lproj");
}

} // namespace

bool selectLocalizationLanguage(const std::string& code)
{
    State& s = state();
    // The old table goes first, so a failed selection leaves the defaults and not the previous
    // language's texts.
    s.table.reset();
    s.selected = true;
    // Converted before the region is cut off below, otherwise "zh_TW" would be shortened to "zh"
    // and miss "zh-Hant".
    s.language = (code.empty() || code == "auto") ? toFolderCode(devicePreferredLanguage()) : toFolderCode(code);
    if (s.language.empty())
        return false;
    // The bundle lookup refuses names that would lead outside the bundle.
    std::filesystem::path file = tableFile(s.language);
    // The device's "de" reaches here as the locale code "de_DE": the
    // language's own folder serves its regions.
    const size_t region = s.language.find('_');
    if (file.empty() && region != std::string::npos && !tableFile(s.language.substr(0, region)).empty())
    {
        // Only shortened when the shorter folder exists; otherwise "de_DE" stays and is still
        // reported as the language code.
        s.language.resize(region);
        file = tableFile(s.language);
    }
    if (file.empty())
        return false;
    s.table = readTable(file);
    return true;
}

std::string localizationLanguageCode()
{
    const State& s = state();
    return toServiceCode(s.language.empty() ? toFolderCode(devicePreferredLanguage()) : s.language);
}

std::string localizedText(const std::string& key, const std::string& defaultText)
{
    static std::once_flag first;
    std::call_once(first,
                   []
                   {
                       if (!state().selected)
                           selectLocalizationLanguage("");
                   });
    const State& s = state();
    if (s.table)
    {
        auto found = s.table->find(key);
        if (found != s.table->end())
            return found->second;
    }
    return defaultText;
}

std::vector<std::string> monthArray()
{
    static const char* const months[][2] = {
        {"norvash_id_month_jan", "Jan"}, {"norvash_id_month_feb", "Feb"}, {"norvash_id_month_mar", "Mar"},
        {"norvash_id_month_apr", "Apr"}, {"norvash_id_month_may", "May"}, {"norvash_id_month_jun", "Jun"},
        {"norvash_id_month_jul", "Jul"}, {"norvash_id_month_aug", "Aug"}, {"norvash_id_month_sep", "Sep"},
        {"norvash_id_month_oct", "Oct"}, {"norvash_id_month_nov", "Nov"}, {"norvash_id_month_dec", "Dec"},
    };
    std::vector<std::string> result;
    for (const auto& month : months)
        result.push_back(localizedText(month[0], month[1]));
    return result;
}

} // namespace tmv::loginui
