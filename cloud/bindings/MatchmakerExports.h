#pragma once

// The C functions of the offline and online matchmakers, called by name
// from the scripts. Conventions of HalveryExports.h: main thread only,
// texts copied on entry, results inside _halvery_update. Every call carries
// the script's handler id, handed back as the callback's first argument.
// Without a matchmaker (before initialise, after destroy, or made for an
// identity service that is gone) the operations do nothing.

#include <cstdint>

extern "C" {

using HalveryOfflineGetAttributes = void (*)(intptr_t handlerId, int32_t resultCode, const char* attributesJson);
using HalveryOfflineSetAttributes = void (*)(intptr_t handlerId, int32_t resultCode);
using HalveryOfflineMatchUsers = void (*)(intptr_t handlerId, int32_t resultCode, const char* accountIdsJson);

void _halvery_offlinematchmaker_initialize();
void _halvery_offlinematchmaker_destroy();
void _halvery_offlinematchmaker_setCallbacks(HalveryOfflineGetAttributes getAttributes,
                                             HalveryOfflineSetAttributes setAttributes,
                                             HalveryOfflineMatchUsers matchUsers);
void _halvery_offlinematchmaker_getAttributes(intptr_t handlerId);
void _halvery_offlinematchmaker_setAttributes(const char* attributesJson, intptr_t handlerId);
void _halvery_offlinematchmaker_matchUsers(const char* matchName, const char* attributesJson, intptr_t handlerId,
                                           int32_t amount);

// Passed by value: the message (valid during the callback), then the code.
struct HalveryMatchmakerResponse
{
    const char* message;
    int32_t code;
};
using HalveryOnlineJoinLobby = void (*)(intptr_t handlerId, HalveryMatchmakerResponse response,
                                        const char* accountIdsJson, const char* flowId);
using HalveryOnlineLeaveLobby = void (*)(intptr_t handlerId, HalveryMatchmakerResponse response);
using HalveryOnlineFetchLobbies = void (*)(intptr_t handlerId, HalveryMatchmakerResponse response,
                                           const char* lobbyNamesJson);

void _halvery_onlinematchmaker_initialize();
void _halvery_onlinematchmaker_destroy();
void _halvery_onlinematchmaker_setCallbacks(HalveryOnlineJoinLobby joinLobby, HalveryOnlineLeaveLobby leaveLobby,
                                            HalveryOnlineFetchLobbies fetchLobbies);
void _halvery_onlinematchmaker_joinlobby(const char* lobbyName, int32_t timeout, intptr_t handlerId);
void _halvery_onlinematchmaker_leavelobby(const char* lobbyName, intptr_t handlerId);
void _halvery_onlinematchmaker_fetchLobbies(intptr_t handlerId);

} // extern "C"
