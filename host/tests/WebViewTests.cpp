// The in-app web view over the sandbox: failed pages show an escaped error
// text, and the close button closes the view and runs the player.

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/Object.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerLoop.h"
#include "host/views/WebViewController.h"

#include <gtest/gtest.h>

namespace Orvex
{

TEST(WebViewTest, FailedPageShowsTheErrorAndCloseStillCloses)
{
    BuildSettings* build = ProduceObject<BuildSettings>();
    build->AwakeAfterLoad(kAwakeFromFile);
    SetManagerPtrInContext(kBuildSettingsManager, build);
    SetPlayerPauseState(kPlayerPaused);
    {
        WebViewController controller;
        controller.Load("https://example.invalid/page");
        EXPECT_TRUE(controller.WebView().InKeyWindow());
        EXPECT_TRUE(controller.CloseButton().InKeyWindow());
        EXPECT_EQ(controller.CloseButton().title, "Close");
        EXPECT_EQ(controller.WebView().Html(),
                  "<html><center><font size=+5 color='red'>An error occurred:<br>not available</font></center></html>");
        EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused); // loading does not pause or resume

        controller.CloseButton().Tap();
        EXPECT_FALSE(controller.WebView().InKeyWindow());
        EXPECT_FALSE(controller.CloseButton().InKeyWindow());
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);

        controller.Load("https://example.invalid/again"); // can be shown again
        EXPECT_TRUE(controller.WebView().InKeyWindow());
    }
    EXPECT_EQ(platform::webview::KeyWindowViewCount(), 0);
    SetManagerPtrInContext(kBuildSettingsManager, nullptr);
    DestroySingleObject(build);
}

TEST(WebViewTest, ErrorPageEscapesTheErrorText)
{
    EXPECT_EQ(WebViewErrorPage("<script>alert('x')</script> & \"more\""),
              "<html><center><font size=+5 color='red'>An error occurred:<br>"
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;</font></center></html>");
}

} // namespace Orvex
