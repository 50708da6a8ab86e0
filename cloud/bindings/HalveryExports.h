#pragma once

// The C functions the scripts call by name ([DllImport("__Internal")]) for
// the client's lifecycle, the identity, other players, analytics, app
// tracking, device registration, the age query, storage and assets. Conventions shared by
// every family:
// - called on the main thread only; no export takes a lock;
// - texts arrive as NUL-terminated UTF-8, valid during the call, never null;
// - text results go into a caller's buffer (cut to fit, always terminated)
//   or come back as a malloc block the caller frees;
// - completions reach the registered callbacks only inside a later
//   _halvery_update, in posting order; callback texts live for the call;
// - a null callback slot drops its results.

#include <cstdint>

extern "C" {

// The eight identity texts in the scripts' order (the bridge's wire format).
struct IdentityParams
{
    const char* serverUrl;
    const char* clientId;
    const char* clientSecret;
    const char* clientVersion; // "" means the application's own version
    const char* locale;
    const char* distributionChannel; // "" means "Apple"
    const char* definition;
    const char* buildId;
};

// Lifecycle.
void _halvery_initializeSdk(IdentityParams* params, bool analyticsEnabled, const char* publisherName,
                            const char* productName, const char* absolutePath);
void _halvery_setSocialNetworks(const int32_t* networks, int32_t count);
void _halvery_update(float elapsedSeconds);
void _halvery_activate(bool active);
void _halvery_destroySdk();
void _halvery_overwriteServiceConfiguration(const char* service, const char* configuration);
// The PEM file of the only roots trusted from now on ("" the system's);
// certificates are still verified.
void _halvery_setTrustedCAFile(const char* path);

// Identity.
typedef void (*HalverySuccessHandler)();
typedef void (*HalveryErrorHandler)(int32_t code, const char* message);
typedef void (*HalveryServerTimeHandler)(int32_t seconds);
typedef void (*HalveryTextHandler)(const char* text);
typedef void (*HalveryNicknameSuccessHandler)(bool valid, const char* message, intptr_t successHandle,
                                              intptr_t errorHandle);
typedef void (*HalveryNicknameErrorHandler)(const char* message, intptr_t successHandle, intptr_t errorHandle);

void _halvery_identity_setCallbacks(HalverySuccessHandler loggedIn, HalveryErrorHandler loginError,
                                    HalveryServerTimeHandler serverTime, HalveryErrorHandler serverTimeError,
                                    HalveryTextHandler accessToken, HalveryErrorHandler accessTokenError,
                                    HalveryTextHandler userProfiles, HalveryErrorHandler userProfilesError,
                                    HalveryNicknameSuccessHandler nicknameValidated,
                                    HalveryNicknameErrorHandler nicknameError);
void _halvery_identity_login_by_method(int32_t loginMethod);
void _halvery_identity_login_with_ui(int32_t loginView);
void _halvery_identity_logout();
void _halvery_identity_fetch_accesstoken();
void _halvery_identity_time();
void _halvery_identity_get_user_profiles(const char* accountIdsJson);
void _halvery_identity_validate_nickname(const char* nickname, bool checkUnique, intptr_t successHandle,
                                         intptr_t errorHandle);
void _halvery_identity_get_user_profile(char* buffer, int32_t capacity);
void _halvery_identity_get_nickname(char* buffer, int32_t capacity);
void _halvery_identity_getAvatar(int32_t size, char* buffer, int32_t capacity);
void _halvery_identity_getSharedAccountId(char* buffer, int32_t capacity);
void _halvery_identity_logged_in_social_network(char* buffer, int32_t capacity);
int32_t _halvery_identity_get_status();
char* _halvery_identity_get_configuration_parameter(const char* name);
bool _halvery_identity_isServiceAvailable(const char* name);

// Other players' avatars.
typedef void (*HalveryAvatarSuccessHandler)(const char* path, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryAvatarErrorHandler)(int32_t code, const char* message, intptr_t successHandle,
                                          intptr_t errorHandle);
void _halvery_user_setCallbacks(HalveryAvatarSuccessHandler success, HalveryAvatarErrorHandler error);
void _halvery_user_get_avatar_image(const char* url, intptr_t successHandle, intptr_t errorHandle);

// Analytics.
void _halvery_analytics_logEvent(const char* name);
void _halvery_analytics_logEventWithParameters(const char* name, const char* parametersJson);

// App tracking.
void _halvery_apptrack_initialize(const char* appleId, const char* clientId, const char* urlScheme,
                                  const char* bundleId);
void _halvery_apptrack_destroy();
void _halvery_apptrack_launch();
void _halvery_apptrack_signup();
void _halvery_apptrack_tutorialpassed(int32_t step);
void _halvery_apptrack_playerprogress(int32_t level);
void _halvery_apptrack_freeformat(const char* eventName);
void _halvery_apptrack_setisupgrade(bool isUpgrade);
void _halvery_apptrack_sale(const char* data);
void _halvery_apptrack_enabledebug();

// Device registration.
typedef void (*HalveryRegisterDispatcher)(intptr_t context, bool registered);
char* _halvery_herdlink_get_device_short_name();
void _halvery_herdlink_register_device(HalveryRegisterDispatcher dispatcher, intptr_t context, const char* name);

// Age and gender query.
typedef void (*HalveryAgeCompletedHandler)(int32_t age, const char* dateOfBirth, const char* gender,
                                           intptr_t completedHandle, intptr_t cancelledHandle);
typedef void (*HalveryAgeCancelledHandler)(intptr_t completedHandle, intptr_t cancelledHandle);
void _halvery_age_gender_query_set_callbacks(HalveryAgeCompletedHandler completed,
                                             HalveryAgeCancelledHandler cancelled);
void _halvery_age_gender_query_show(bool cancellable, const char* titleText, intptr_t completedHandle,
                                    intptr_t cancelledHandle);

// Storage: one client per scope (1 client, 2 distribution channel).
typedef void (*HalveryStorageGetSuccess)(const char* key, const char* value, intptr_t successHandle,
                                         intptr_t errorHandle);
typedef void (*HalveryStorageGetError)(const char* key, int32_t error, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryStorageSetSuccessDeprecated)(const char* key, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryStorageSetErrorDeprecated)(const char* key, int32_t error, const char* localValue,
                                                 const char* serverValue, intptr_t successHandle,
                                                 intptr_t errorHandle);
typedef void (*HalveryStorageSetSuccess)(const char* key, intptr_t successHandle, intptr_t failureHandle,
                                         intptr_t conflictHandle);
typedef void (*HalveryStorageSetFailure)(const char* key, int32_t error, intptr_t successHandle,
                                         intptr_t failureHandle, intptr_t conflictHandle);
// Returns the resolved value as a malloc block that the bridge frees.
typedef char* (*HalveryStorageSetConflict)(const char* key, const char* localValue, const char* serverValue,
                                           intptr_t conflictHandle);
typedef void (*HalveryStorageAccountsSuccess)(const char* key, const char* valuesJson, intptr_t successHandle,
                                              intptr_t errorHandle);
void _halvery_storage_get(int32_t scope, const char* key, intptr_t successHandle, intptr_t errorHandle);
void _halvery_storage_set_deprecated(int32_t scope, const char* key, const char* value, intptr_t successHandle,
                                     intptr_t errorHandle, int32_t uploadMode);
void _halvery_storage_set(int32_t scope, const char* key, const char* value, intptr_t successHandle,
                          intptr_t failureHandle, intptr_t conflictHandle, int32_t uploadMode);
void _halvery_storage_get_by_accountId(int32_t scope, const char* accountIdsJson, const char* key,
                                       intptr_t successHandle, intptr_t errorHandle);
void _halvery_storage_setCallbacks(HalveryStorageGetSuccess getSuccess, HalveryStorageGetError getError,
                                   HalveryStorageSetSuccessDeprecated setSuccessDeprecated,
                                   HalveryStorageSetErrorDeprecated setErrorDeprecated,
                                   HalveryStorageSetSuccess setSuccess, HalveryStorageSetFailure setFailure,
                                   HalveryStorageSetConflict setConflict, HalveryStorageAccountsSuccess accountsSuccess,
                                   HalveryStorageGetError accountsError);
void _halvery_storage_destroy();
// Assets: one service object; JSON texts both ways.
typedef void (*HalveryAssetsLoadSuccess)(const char* pathsJson, intptr_t successHandle, intptr_t errorHandle,
                                         intptr_t progressHandle);
typedef void (*HalveryAssetsLoadError)(const char* namesJson, int32_t code, intptr_t successHandle,
                                       intptr_t errorHandle, intptr_t progressHandle);
typedef void (*HalveryAssetsProgress)(const char* pathsJson, const char* namesJson, double total, double current,
                                      intptr_t progressHandle);
typedef void (*HalveryAssetsMetadataSuccess)(const char* metadataJson, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalveryAssetsMetadataError)(const char* namesJson, int32_t code, intptr_t successHandle,
                                           intptr_t errorHandle);
void _halvery_assets_initialize(bool segmentation);
bool _halvery_assets_is_segmentation();
void _halvery_assets_destroy();
void _halvery_assets_load(intptr_t successHandle, intptr_t errorHandle, intptr_t progressHandle,
                          const char* namesJson);
void _halvery_assets_loadMetadata(intptr_t successHandle, intptr_t errorHandle, const char* namesJson);
void _halvery_assets_load_all_metadata(intptr_t successHandle, intptr_t errorHandle);
char* _halvery_assets_get(const char* name);
char* _halvery_assets_getChecksum(const char* name);
void _halvery_assets_setCallbacks(HalveryAssetsLoadSuccess loadSuccess, HalveryAssetsLoadError loadError,
                                  HalveryAssetsProgress progress, HalveryAssetsMetadataSuccess metadataSuccess,
                                  HalveryAssetsMetadataError metadataError);
} // extern "C"
