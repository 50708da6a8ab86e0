#pragma once

// Small services the engine's portable code asks of the platform: the
// application folder, the user folders, the system language, the
// no-backup mark, network reachability, version tests, the screen-sleep
// switch, the system font folders and the active colour space.

#include <string>

namespace Orvex
{
// The folder that holds "Data"; set once by the process entry.
void SetAppBundlePath(const std::string& path);
std::string GetAppBundlePath();
std::string GetDocumentsDirectory();
std::string GetLibraryDirectory();
std::string GetCachesDirectory();

// Language number of a locale name such as "en_GB.UTF-8" or "pt-BR"; 40 for any other language.
int LanguageOfLocale(const char* locale);
// From the user's preferred language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), cached.
int GetSystemLanguage();

// Marks a file as not to be backed up; the result of setxattr.
int SetNoBackupAttribute(const char* path);

enum InternetReachability : int
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};
// From the routing table: a default route means the local network reaches out. Sends nothing.
// Not reachable while the player runs offline, whatever the routes.
int GetInternetReachability();
// The player's offline switch (--offline): the device reports no connection.
void SetNetworkForcedOffline(bool offline);
// The same from a routing table's text (the format of /proc/net/route).
int ReachabilityOfRouteTable(const std::string& routes);

int GetProcessorCountFromSystem();
// The system version this platform presents to the engine's feature tests.
const char* GetPresentedSystemVersion();
// minimum <= version < maximum, compared numerically.
bool IsSystemVersionInRange(const char* minimum, const char* maximum,
                            const char* version = GetPresentedSystemVersion());

bool IsScreenSleepEnabled();
void SetScreenSleepEnabled(bool enabled);

// Null-terminated list of folders with the system's fonts.
const char* const* GetSystemFontDirectories();

// -1 before the player settings load; the settings' colour space when the
// device can write sRGB, else 0. The graphics start-up publishes it to the
// shader system (SetActiveColorSpace).
int ComputeActiveColorSpace();

} // namespace Orvex
