#pragma once

// The C functions of the leaderboard, called by name from the scripts.
// Conventions of HalveryExports.h. Each request carries the script's
// success and error handles, handed back after the result. Unreadable score
// texts send nothing and get no callback. Without a client (before
// initialise, after destroy, or made for an identity service that is gone)
// the operations do nothing.

#include <cstdint>

extern "C" {

struct HalveryLeaderboardQueryParam
{
    const char* leaderboardId;
    const char* levelId;
    int32_t amount;
    int32_t neighbors;
};

using HalveryLeaderboardSubmitted = void (*)(intptr_t successHandle, intptr_t errorHandle);
using HalveryLeaderboardText = void (*)(const char* text, intptr_t successHandle, intptr_t errorHandle);
using HalveryLeaderboardError = void (*)(int32_t error, intptr_t successHandle, intptr_t errorHandle);

void _halvery_leaderboard_initalize();
void _halvery_leaderboard_destroy();
void _halvery_leaderboard_set_callbacks(HalveryLeaderboardSubmitted submitted, HalveryLeaderboardText matchmade,
                                        HalveryLeaderboardText fetchedScore, HalveryLeaderboardText fetchedScores,
                                        HalveryLeaderboardText queriedScores, HalveryLeaderboardError error);
void _halvery_leaderboard_submit_score(const char* scoreText, intptr_t successHandle, intptr_t errorHandle);
void _halvery_leaderboard_submit_scores(const char* batchText, intptr_t successHandle, intptr_t errorHandle);
void _halvery_leaderboard_matchmake(const char* leaderboardId, const char* levelId, int32_t offset, uint32_t amount,
                                    intptr_t successHandle, intptr_t errorHandle);
void _halvery_leaderboard_fetch_score(const char* leaderboardId, const char* levelId, intptr_t successHandle,
                                      intptr_t errorHandle);
void _halvery_leaderboard_fetch_scores(const char* accountIdsText, const char* leaderboardId, const char* levelId,
                                       intptr_t successHandle, intptr_t errorHandle);
void _halvery_leaderboard_query_scores(const HalveryLeaderboardQueryParam* param, intptr_t successHandle,
                                       intptr_t errorHandle);

} // extern "C"
