/*
 * Turns an open authorization request into one system alert and passes the answer back to the
 * manager. UpdateUserAuthorizationDialog polls the requested mask, and g_AskedMode remembers the
 * mask already shown so that later calls do not repeat the alert. A different nonzero mask is
 * asked about anew.
 */
#include "host/views/UserAuthorizationDialog.h"

#include "engine/player/UserAuthorization.h"
#include "platform/views/Alert.h"

#include <vector>

namespace Orvex
{
namespace
{
constexpr int kWebCam = 1;
constexpr int kMicrophone = 2;

int g_AskedMode = 0;
} // namespace

std::string UserAuthorizationDialogMessage(int mode)
{
    std::vector<std::string> kinds;
    if ((mode & kWebCam) != 0)
        kinds.push_back("camera");
    if ((mode & kMicrophone) != 0)
        kinds.push_back("microphone");
    // Leftover bits are shown as a number: mode 7 gives "camera, microphone and other devices
    // (4)".
    if ((mode & ~(kWebCam | kMicrophone)) != 0)
        kinds.push_back("other devices (" + std::to_string(mode & ~(kWebCam | kMicrophone)) + ")");
    std::string list;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        list += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
    return "This game asks to use your " + list + ".";
}

void UpdateUserAuthorizationDialog()
{
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    const int requested = manager.GetRequestedMask();
    if (requested == 0)
    {
        g_AskedMode = 0;
        return;
    }
    if (requested == g_AskedMode)
        return;
    g_AskedMode = requested;
    platform::AlertRequest alert;
    alert.title = "Allow access?";
    alert.message = UserAuthorizationDialogMessage(requested);
    // The order matters: the callback takes index 1 as consent and any other index as a refusal.
    alert.buttons = {"Don't Allow", "Allow"};
    platform::ShowAlert(alert,
                        [requested](int button)
                        {
                            UserAuthorizationManager& answered = GetUserAuthorizationManager();
                            // The answer belongs to the request it was asked for.
                            if (answered.GetRequestedMask() == requested)
                                answered.Reply(button == 1);
                        });
    // Covers an alert answered before ShowAlert returned. Without this, an identical request
    // opened before the next update would equal g_AskedMode and never be shown.
    if (manager.GetRequestedMask() == 0)
        g_AskedMode = 0;
}

int GetUserAuthorizationDialogMode()
{
    return g_AskedMode;
}

void ResetUserAuthorizationDialog()
{
    g_AskedMode = 0;
}

} // namespace Orvex
