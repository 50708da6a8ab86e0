/*
 * Opens two URLs through an app controller with the hand-off installed and checks that both arrive
 * unchanged, once and in order, at the handler registered with the cloud module, while the app
 * delegate listener hears nothing. The handler is a plain function that can capture nothing, so it
 * records into a file-level vector that the test clears first.
 */
#include "game/plugins/OpenURLHandOff.h"

#include "cloud/core/CloudCoreModule.h"
#include "host/plugins/PluginHooks.h"
#include "host/start/OrvexAppController.h"
#include "platform/uikit/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_Handed;

bool Remember(const std::string& url)
{
    g_Handed.push_back(url);
    return true;
}

TEST(OpenURLHandOff, EveryOpenedURLReachesTheCloudEntryOnceAndIsAccepted)
{
    platform::uikit::HeadlessFrontEnd frontEnd({});
    Orvex::OrvexAppController controller(frontEnd, {});
    int posted = 0;
    Orvex::AppDelegateListener listener;
    listener.onOpenURL = [&](const platform::uikit::Notification&) { ++posted; };
    Orvex::RegisterAppDelegateListener(listener);
    g_Handed.clear();
    tmv::Cloud::setOpenUrlHandler(&Remember);

    game_plugins::InstallOpenURLHandOff(controller);
    const std::string source = "browser";
    const std::string url = "orvexracer://login?code=a%20b&state=1#done";
    EXPECT_TRUE(controller.OpenURL(url, &source, nullptr));
    EXPECT_TRUE(controller.OpenURL("anything:", nullptr, nullptr));

    EXPECT_EQ(g_Handed, (std::vector<std::string>{url, "anything:"}));
    EXPECT_EQ(posted, 0) << "the controller's own handling was replaced";
    tmv::Cloud::setOpenUrlHandler(nullptr);
    // The listener is a local, so it has to leave the registry before this scope ends.
    Orvex::UnregisterListener(&listener);
}

} // namespace
