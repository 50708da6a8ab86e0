// The Game Center plug-in's functions the game's scripts call by name.
// Every one but the dashboard works on the process's shared plug-in.

#include "game/plugins/GameCenterPlugin.h"

#include <string>

namespace
{
// Looked up on each call, so the plug-in is not touched before the first export that needs it.
game_plugins::GameCenterPlugin& Plugin()
{
    return game_plugins::GameCenterPlugin::Shared();
}

// Constructing a std::string from a null pointer is undefined, so a null argument from the scripts
// becomes an empty string.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

// C linkage keeps the names unmangled for lookup by name; "used" and default visibility keep
// functions that nothing here calls in the binary and exported.
#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _InitGC()
{
    Plugin().SetAuthenticateHandler();
}

GAME_PLUGIN_EXPORT void _Authenticate()
{
    Plugin().Authenticate();
}

GAME_PLUGIN_EXPORT bool _IsAuthenticated()
{
    return Plugin().IsAuthenticated();
}

GAME_PLUGIN_EXPORT bool _HasAuthenticationView()
{
    return Plugin().HasAuthenticationView();
}

GAME_PLUGIN_EXPORT void _OpenGCDashboard()
{
    // A static call, so opening the dashboard does not need the shared plug-in.
    game_plugins::GameCenterPlugin::OpenDashboardWithSystem();
}

GAME_PLUGIN_EXPORT void _GetScoresForPlayerIDs(const char* playerIDs)
{
    // The scripts pass several IDs as one string, which SplitIDs takes apart; a null list arrives
    // there as an empty string.
    Plugin().SendScoresForPlayerIDs(game_plugins::GameCenterPlugin::SplitIDs(Text(playerIDs)));
}

GAME_PLUGIN_EXPORT void _GetScoreForPlayerID(const char* playerID)
{
    Plugin().SendScoreForPlayerID(Text(playerID));
}

GAME_PLUGIN_EXPORT void _ReportScore(const char* leaderboard, int score)
{
    // The plug-in takes the score first, the reverse of the exported order.
    Plugin().ReportScore(score, Text(leaderboard));
}

GAME_PLUGIN_EXPORT void _ReportAchievementProgress(const char* identifier, float percent)
{
    Plugin().ReportAchievementProgress(Text(identifier), percent);
}

GAME_PLUGIN_EXPORT void _LoadAchievements()
{
    Plugin().LoadAchievements();
}

GAME_PLUGIN_EXPORT void _ClearAchievements()
{
    Plugin().ClearAchievements();
}

GAME_PLUGIN_EXPORT void _ShowCompletionBanner(bool show)
{
    Plugin().ShowCompletionBanner(show);
}

GAME_PLUGIN_EXPORT bool _CompletionBannerWillShow()
{
    return Plugin().CompletionBannerWillShow();
}

GAME_PLUGIN_EXPORT void _LoadFriends()
{
    Plugin().RetrieveFriends();
}

// Returns no picture; the scripts fetch the bytes with _GetPhotoBytes.
GAME_PLUGIN_EXPORT void _StartPhotoLoad(const char* playerID)
{
    Plugin().LoadProfilePictureForPlayerID(Text(playerID));
}

GAME_PLUGIN_EXPORT int _GetPhotoBytes(unsigned char** bytes, const char* playerID)
{
    // CopyPhotoBytes is static, so the shared plug-in is handed to it as an argument.
    return game_plugins::GameCenterPlugin::CopyPhotoBytes(Plugin(), Text(playerID), bytes);
}
