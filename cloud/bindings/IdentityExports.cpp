// The identity family: login, logout, tokens, server time, the player's
// profile and other players' profiles, nickname checks and the session
// configuration. Without an identity service the asynchronous exports do
// nothing and the getters leave the buffer untouched (status: NoAccount).

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/bindings/internal/BridgeState.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/session/ServerTime.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/identity/UserRecords.h"

#include <cstring>

namespace
{

using namespace Halvery::Orvex;

struct IdentityCallbacks
{
    HalverySuccessHandler loggedIn = nullptr;
    HalveryErrorHandler loginError = nullptr;
    HalveryServerTimeHandler serverTime = nullptr;
    HalveryErrorHandler serverTimeError = nullptr;
    HalveryTextHandler accessToken = nullptr;
    HalveryErrorHandler accessTokenError = nullptr;
    HalveryTextHandler userProfiles = nullptr;
    HalveryErrorHandler userProfilesError = nullptr;
    HalveryNicknameSuccessHandler nicknameValidated = nullptr;
    HalveryNicknameErrorHandler nicknameError = nullptr;
};

IdentityCallbacks g_callbacks;

// Trampolines read the slot when the completion runs.
void onLoggedIn()
{
    if (g_callbacks.loggedIn)
        g_callbacks.loggedIn();
}

void forwardError(HalveryErrorHandler IdentityCallbacks::*slot, int32_t code, const std::string& message)
{
    if (HalveryErrorHandler handler = g_callbacks.*slot)
        handler(code, message.c_str());
}

template <class Read>
void withProfile(char* buffer, int32_t capacity, Read read)
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    if (!identity)
        return;
    try
    {
        copyToBuffer(read(*identity), buffer, capacity);
    }
    catch (const tmv::CloudServiceException&)
    {
    }
}

} // namespace

extern "C" {

void _halvery_identity_setCallbacks(HalverySuccessHandler loggedIn, HalveryErrorHandler loginError,
                                    HalveryServerTimeHandler serverTime, HalveryErrorHandler serverTimeError,
                                    HalveryTextHandler accessToken, HalveryErrorHandler accessTokenError,
                                    HalveryTextHandler userProfiles, HalveryErrorHandler userProfilesError,
                                    HalveryNicknameSuccessHandler nicknameValidated,
                                    HalveryNicknameErrorHandler nicknameError)
{
    g_callbacks = IdentityCallbacks{loggedIn,     loginError,        serverTime,        serverTimeError,
                                    accessToken,  accessTokenError,  userProfiles,      userProfilesError,
                                    nicknameValidated, nicknameError};
}

void _halvery_identity_login_by_method(int32_t loginMethod)
{
    if (tmv::HalveryIdentity* identity = bridgeIdentity())
        identity->login(loginMethod, &onLoggedIn,
                        [](int32_t code, const std::string& message)
                        { forwardError(&IdentityCallbacks::loginError, code, message); });
}

void _halvery_identity_login_with_ui(int32_t loginView)
{
    if (tmv::HalveryIdentity* identity = bridgeIdentity())
        identity->loginWithUI(loginView, &onLoggedIn,
                              [](int32_t code, const std::string& message)
                              { forwardError(&IdentityCallbacks::loginError, code, message); });
}

void _halvery_identity_logout()
{
    if (tmv::HalveryIdentity* identity = bridgeIdentity())
        identity->logout();
}

void _halvery_identity_fetch_accesstoken()
{
    if (tmv::HalveryIdentity* identity = bridgeIdentity())
        identity->fetchAccessToken(
            [](const std::string& token)
            {
                if (g_callbacks.accessToken)
                    g_callbacks.accessToken(token.c_str());
            },
            [](tmv::HalveryIdentity::ErrorCode code, const std::string& message)
            { forwardError(&IdentityCallbacks::accessTokenError, code, message); });
}

void _halvery_identity_time()
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    if (!identity)
        return;
    BridgeState& state = bridge();
    if (!state.serverTime)
        state.serverTime = std::make_unique<tmv::Time>(identity->getIdentity());
    try
    {
        state.serverTime->get(
            [](int32_t seconds)
            {
                if (g_callbacks.serverTime)
                    g_callbacks.serverTime(seconds);
            },
            [](int code, const std::string& message)
            { forwardError(&IdentityCallbacks::serverTimeError, code, message); });
    }
    catch (const tmv::CloudServiceException&)
    {
    }
}

void _halvery_identity_get_user_profiles(const char* accountIdsJson)
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    if (!identity)
        return;
    std::vector<std::string> ids;
    jsonArrayToStringVector(accountIdsJson, ids);
    identity->getUserProfiles(
        ids,
        [](const std::vector<tmv::HalveryUser>& users)
        {
            util::JSON::ArrayType array;
            for (const tmv::HalveryUser& user : users)
                array.push_back(tmv::toJSON(user));
            const std::string text = util::JSON(array).toString();
            if (g_callbacks.userProfiles)
                g_callbacks.userProfiles(text.c_str());
        },
        [](int32_t code, const std::string& message)
        { forwardError(&IdentityCallbacks::userProfilesError, code, message); });
}

void _halvery_identity_validate_nickname(const char* nickname, bool checkUnique, intptr_t successHandle,
                                         intptr_t errorHandle)
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    if (!identity)
        return;
    identity->validateNickname(
        nickname, checkUnique,
        [successHandle, errorHandle](bool valid, const std::string& message)
        {
            if (g_callbacks.nicknameValidated)
                g_callbacks.nicknameValidated(valid, message.c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](const std::string& message)
        {
            if (g_callbacks.nicknameError)
                g_callbacks.nicknameError(message.c_str(), successHandle, errorHandle);
        });
}

void _halvery_identity_get_user_profile(char* buffer, int32_t capacity)
{
    withProfile(buffer, capacity, [](tmv::HalveryIdentity& identity)
                {
                    const tmv::UserProfile profile = identity.getUserProfile();
                    util::JSON object{util::JSON::ObjectType()};
                    for (const auto& [name, value] : profile.getAttributes())
                        object[name] = value;
                    return object.toString();
                });
}

void _halvery_identity_get_nickname(char* buffer, int32_t capacity)
{
    withProfile(buffer, capacity, [](tmv::HalveryIdentity& identity) { return identity.getNickName(); });
}

void _halvery_identity_getAvatar(int32_t size, char* buffer, int32_t capacity)
{
    withProfile(buffer, capacity, [size](tmv::HalveryIdentity& identity) { return identity.getAvatarUrl(size); });
}

void _halvery_identity_getSharedAccountId(char* buffer, int32_t capacity)
{
    withProfile(buffer, capacity, [](tmv::HalveryIdentity& identity) { return identity.getSharedAccountId(); });
}

void _halvery_identity_logged_in_social_network(char* buffer, int32_t capacity)
{
    withProfile(buffer, capacity, [](tmv::HalveryIdentity& identity)
                { return tmv::toJSON(identity.getUserProfile().getExternalNetworkProfile()).toString(); });
}

int32_t _halvery_identity_get_status()
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    return identity ? identity->getAccountStatus() : tmv::HalveryIdentity::NoAccount;
}

char* _halvery_identity_get_configuration_parameter(const char* name)
{
    tmv::HalveryIdentity* identity = bridgeIdentity();
    const std::string value = identity ? identity->getConfigurationParameter(name) : std::string();
    return copyForScript(value.c_str(), value.size());
}

bool _halvery_identity_isServiceAvailable(const char*)
{
    return true;
}

} // extern "C"
