/*
 * Answers the engine's questions about the device from values stored by setters, environment
 * variables, the kernel's route table, sysconf and fixed tables. Language and reachability are
 * each split in two: one function fetches the system's text, and another, which takes that text as
 * its argument, interprets it and can be called on its own. The language is looked up once and
 * then kept, while reachability is read afresh at each call. The offline switch is tested before
 * the route table is opened.
 */
#include "host/device/PlatformServices.h"

#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/PlayerSettings.h"
#include "host/start/EngineStart.h"
#include "platform/foundation/DataHome.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Orvex
{
namespace
{
std::string g_BundlePath;
// -1 means not looked up yet; this differs from kUnknownLanguage, which is a finished lookup and
// is kept like any other result.
int g_SystemLanguage = -1;
bool g_ScreenSleepEnabled = true;
bool g_ForcedOffline = false;

struct LanguagePrefix
{
    const char* prefix;
    int language;
};
// Several codes may share a number: "he" and "iw" both give 17, "no" and "nb" 26, "hr" and "sr"
// 31.
constexpr LanguagePrefix kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
constexpr int kUnknownLanguage = 40;
} // namespace

void SetAppBundlePath(const std::string& path)
{
    g_BundlePath = path;
}
std::string GetAppBundlePath()
{
    return g_BundlePath;
}
std::string GetDocumentsDirectory()
{
    return platform::DocumentsFolder().string();
}
std::string GetLibraryDirectory()
{
    return (platform::DataHome() / "Library").string();
}
std::string GetCachesDirectory()
{
    return platform::CachesFolder().string();
}

int LanguageOfLocale(const char* locale)
{
    if (locale == nullptr || std::strlen(locale) < 2)
        return kUnknownLanguage;
    for (const LanguagePrefix& entry : kLanguages)
    {
        // Two letters decide, case-sensitively, and region and encoding are ignored: "pt-BR" gives
        // 28, while "C.UTF-8" matches no entry and gives 40.
        if (std::strncmp(locale, entry.prefix, 2) == 0)
            return entry.language;
    }
    return kUnknownLanguage;
}

int GetSystemLanguage()
{
    if (g_SystemLanguage != -1)
        return g_SystemLanguage;
    // Stored before the search, so that a process with none of the variables set also keeps 40 and
    // does not search again.
    g_SystemLanguage = kUnknownLanguage;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
        {
            // LANGUAGE may list several, separated by ':'; the first is preferred.
            g_SystemLanguage = LanguageOfLocale(value);
            // The first variable that is not empty decides, even when its language is unknown:
            // LANGUAGE=C with LANG=de_DE gives 40, not 15.
            break;
        }
    }
    return g_SystemLanguage;
}

int SetNoBackupAttribute(const char* path)
{
    const std::uint8_t value = 1;
    // Flags of 0 let the call create the attribute or replace an existing one, so marking a file
    // twice works.
    return setxattr(path, "user.com.apple.MobileBackup", &value, 1, 0);
}

int ReachabilityOfRouteTable(const std::string& routes)
{
    std::istringstream lines(routes);
    std::string line;
    std::getline(lines, line); // header
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string interface, destination, gateway;
        unsigned flags = 0;
        // The flags column is hexadecimal. A line with too few columns puts the stream in a failed
        // state, which the test below skips.
        fields >> interface >> destination >> gateway >> std::hex >> flags;
        constexpr unsigned kRouteUp = 0x1;
        // A destination of zeros is the default route: "eth0 00000000 0102A8C0 0003" has the up
        // bit set and gives 2.
        if (fields && destination == "00000000" && (flags & kRouteUp) != 0 && interface != "lo")
            return kReachableViaLocalAreaNetwork;
    }
    return kNotReachable;
}

void SetNetworkForcedOffline(bool offline)
{
    g_ForcedOffline = offline;
}

int GetInternetReachability()
{
    if (g_ForcedOffline)
        return kNotReachable;
    std::ifstream in("/proc/net/route");
    if (!in)
        return kNotReachable;
    std::stringstream text;
    text << in.rdbuf();
    return ReachabilityOfRouteTable(text.str());
}

int GetProcessorCountFromSystem()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf reports failure as -1; callers then get 1, never zero or a negative count.
    return count > 0 ? static_cast<int>(count) : 1;
}

const char* GetPresentedSystemVersion()
{
    return "8.2";
}

bool IsSystemVersionInRange(const char* minimum, const char* maximum, const char* version)
{
    return CompareSystemVersions(version, minimum) >= 0 && CompareSystemVersions(version, maximum) < 0;
}

bool IsScreenSleepEnabled()
{
    return g_ScreenSleepEnabled;
}
void SetScreenSleepEnabled(bool enabled)
{
    g_ScreenSleepEnabled = enabled;
}

const char* const* GetSystemFontDirectories()
{
    // Static storage keeps the returned list valid for the life of the process.
    static const char* const kFolders[] = {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts",
                                           "/usr/local/share/fonts", nullptr};
    return kFolders;
}

int ComputeActiveColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettings();
    if (settings == nullptr)
        return -1;
    return settings->GetDesiredColorSpace(GetGraphicsCaps().hasSRGB);
}

} // namespace Orvex
