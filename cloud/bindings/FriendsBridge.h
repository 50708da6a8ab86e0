#pragma once

// The friends and friends-store exports: the player's links to social
// networks and the account's friends for the scripts. One process-wide
// friends client and one store over it. The caller's two delegates travel
// as handles; results reach the registered callbacks inside _halvery_update,
// or inside the call for the errors the client answers at once. Main
// thread only.

#include <cstdint>

extern "C" {

typedef void (*HalveryFriendsConnectSuccess)(const char* socialProfile, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryFriendsConnectError)(int32_t network, int32_t error, intptr_t successHandle,
                                           intptr_t errorHandle);
typedef void (*HalveryFriendsIsConnectedSuccess)(const char* accountProfile, const char* socialProfile,
                                                 int32_t network, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryFriendsIsConnectedError)(const char* accountProfile, const char* socialProfile,
                                               int32_t network, int32_t error, intptr_t successHandle,
                                               intptr_t errorHandle);
typedef void (*HalveryFriendsGetFriendsSuccess)(const char* friends, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryFriendsGetFriendsError)(int32_t error, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryFriendsDisconnectResult)(int32_t network, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryFriendsStoreRefreshed)();

void _halvery_friends_initialize();
void _halvery_friends_setCallbacks(HalveryFriendsConnectSuccess connectSuccess, HalveryFriendsConnectError connectError,
                                   HalveryFriendsIsConnectedSuccess isConnectedSuccess,
                                   HalveryFriendsIsConnectedError isConnectedError,
                                   HalveryFriendsGetFriendsSuccess getFriendsSuccess,
                                   HalveryFriendsGetFriendsError getFriendsError,
                                   HalveryFriendsDisconnectResult disconnectSuccess,
                                   HalveryFriendsDisconnectResult disconnectError);
void _halvery_friends_is_connected(intptr_t successHandle, intptr_t errorHandle, int32_t network);
void _halvery_friends_connect(intptr_t successHandle, intptr_t errorHandle, int32_t network);
void _halvery_friends_disconnect(intptr_t successHandle, intptr_t errorHandle, int32_t network);
void _halvery_friends_get_friends(intptr_t successHandle, intptr_t errorHandle);
// Deletes the store and the client; the callbacks stay.
void _halvery_friends_destroy();

void _halvery_friends_store_create(HalveryFriendsStoreRefreshed refreshed);
// Malloc blocks the caller frees; null for "no text".
char* _halvery_friends_store_get_friend(const char* accountId);
char* _halvery_friends_store_get_friends(const char* excludedAccountIds);
char* _halvery_friends_store_get_social_network_friends(int32_t network, int32_t maxCount, const char* excludedUids);

} // extern "C"
