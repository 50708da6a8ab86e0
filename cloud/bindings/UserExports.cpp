// Other players' avatar images by URL, through the core's shared avatar
// downloads; works in every state of the lifecycle.

#include "cloud/bindings/HalveryExports.h"
#include "cloud/core/profiles/UserProfileRequest.h"

namespace
{

HalveryAvatarSuccessHandler g_avatarSuccess = nullptr;
HalveryAvatarErrorHandler g_avatarError = nullptr;

} // namespace

extern "C" {

void _halvery_user_setCallbacks(HalveryAvatarSuccessHandler success, HalveryAvatarErrorHandler error)
{
    g_avatarSuccess = success;
    g_avatarError = error;
}

void _halvery_user_get_avatar_image(const char* url, intptr_t successHandle, intptr_t errorHandle)
{
    tmv::getAvatar(
        url,
        [successHandle, errorHandle](const std::string& path)
        {
            if (g_avatarSuccess)
                g_avatarSuccess(path.c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](int code, const std::string& message)
        {
            if (g_avatarError)
                g_avatarError(code, message.c_str(), successHandle, errorHandle);
        });
}

} // extern "C"
