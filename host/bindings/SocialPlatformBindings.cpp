// Internal calls of OrvexEngine.SocialPlatforms.GameCenter.GameCenterPlatform
// and GcLeaderboard: each converts its arguments and hands the request to the
// host's game-center glue (host/gamecenter/GameCenter.h), which answers later.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/textures/Texture2D.h"
#include "host/gamecenter/GameCenter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
std::vector<std::string> ToStrings(ScriptingArrayPtr array)
{
    std::vector<std::string> result;
    const int count = array != nullptr ? GetScriptingArrayLength(array) : 0;
    for (int i = 0; i < count; ++i)
        result.push_back(
            ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(GetScriptingArrayObjectElement(array, i))));
    return result;
}

// A GcLeaderboard's first field: its query, set when a load starts.
GameCenterLeaderboardQuery*& Query(ScriptingObjectPtr board)
{
    return NativeHandleField<GameCenterLeaderboardQuery>(board);
}

void StartQuery(ScriptingObjectPtr board, GameCenterLeaderboardQuery* query)
{
    GameCenterLeaderboardQuery*& field = Query(board);
    GameCenterLeaderboardRelease(field);
    field = query;
}
} // namespace

#define ORVEX_GAME_CENTER(name) OrvexEngine_SocialPlatforms_GameCenter_GameCenterPlatform_##name
#define ORVEX_GC_LEADERBOARD(name) OrvexEngine_SocialPlatforms_GameCenter_GcLeaderboard_##name

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_Authenticate)()
{
    GameCenterAuthenticate();
}

ORVEX_INTERNAL_CALL MonoBoolean ORVEX_GAME_CENTER(Internal_Authenticated)()
{
    return GameCenterAuthenticated();
}

ORVEX_INTERNAL_CALL ScriptingStringPtr ORVEX_GAME_CENTER(Internal_UserName)()
{
    return CreateScriptingStringFromStdString(GameCenterUserName());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr ORVEX_GAME_CENTER(Internal_UserID)()
{
    return CreateScriptingStringFromStdString(GameCenterUserID());
}

ORVEX_INTERNAL_CALL MonoBoolean ORVEX_GAME_CENTER(Internal_Underage)()
{
    return GameCenterUnderage();
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr ORVEX_GAME_CENTER(Internal_UserImage)()
{
    return ScriptingWrapperFor(GameCenterUserImage());
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_LoadFriends)()
{
    GameCenterLoadFriends();
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_LoadAchievementDescriptions)()
{
    GameCenterLoadAchievementDescriptions();
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_LoadAchievements)()
{
    GameCenterLoadAchievements();
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ReportProgress)(ScriptingStringPtr id, double percent)
{
    GameCenterReportProgress(ScriptingStringToStdString(id), percent);
}

// The score passes whole: values beyond 32 bits are kept.
ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ReportScore)(std::int64_t score, ScriptingStringPtr leaderboard)
{
    GameCenterReportScore(score, ScriptingStringToStdString(leaderboard));
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_LoadScores)(ScriptingStringPtr leaderboard)
{
    GameCenterLoadScores(ScriptingStringToStdString(leaderboard));
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ShowAchievementsUI)()
{
    GameCenterShowAchievementsUI();
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ShowLeaderboardUI)()
{
    GameCenterShowLeaderboardUI(std::string(), 2);
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_LoadUsers)(ScriptingArrayPtr playerIDs)
{
    GameCenterLoadUsers(ToStrings(playerIDs));
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ResetAllAchievements)()
{
    GameCenterResetAllAchievements();
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ShowDefaultAchievementBanner)(MonoBoolean show)
{
    GameCenterShowDefaultAchievementBanner(show != 0);
}

ORVEX_INTERNAL_CALL void ORVEX_GAME_CENTER(Internal_ShowSpecificLeaderboardUI)(ScriptingStringPtr leaderboard,
                                                                               std::int32_t timeScope)
{
    GameCenterShowLeaderboardUI(ScriptingStringToStdString(leaderboard), timeScope);
}

ORVEX_INTERNAL_CALL void ORVEX_GC_LEADERBOARD(Internal_LoadScores)(ScriptingObjectPtr self, ScriptingStringPtr id,
                                                                   std::int32_t from, std::int32_t count,
                                                                   std::int32_t playerScope, std::int32_t timeScope)
{
    GameCenterLeaderboardQuery* query = GameCenterLeaderboardCreate(self);
    StartQuery(self, query);
    GameCenterLeaderboardLoadScores(*query, ScriptingStringToStdString(id), from, count, playerScope, timeScope);
}

ORVEX_INTERNAL_CALL void ORVEX_GC_LEADERBOARD(Internal_LoadScoresWithUsers)(ScriptingObjectPtr self,
                                                                            ScriptingStringPtr id,
                                                                            std::int32_t timeScope,
                                                                            ScriptingArrayPtr playerIDs)
{
    GameCenterLeaderboardQuery* query = GameCenterLeaderboardCreateWithPlayers(self, ToStrings(playerIDs));
    StartQuery(self, query);
    GameCenterLeaderboardLoadScores(*query, ScriptingStringToStdString(id), 1, 10, 0, timeScope);
}

ORVEX_INTERNAL_CALL MonoBoolean ORVEX_GC_LEADERBOARD(Loading)(ScriptingObjectPtr self)
{
    const GameCenterLeaderboardQuery* query = Query(self);
    return query != nullptr && GameCenterLeaderboardIsLoading(*query);
}

ORVEX_INTERNAL_CALL void ORVEX_GC_LEADERBOARD(Dispose)(ScriptingObjectPtr self)
{
    StartQuery(self, nullptr);
}

} // namespace Orvex
