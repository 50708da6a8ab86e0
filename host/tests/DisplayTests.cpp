// External screens: a simulated second screen gets a drawable of its own on
// first use, presents after the main one, follows requested rendering sizes
// and goes away with its screen; the main context stays current throughout.

#include "host/display/DisplayManager.h"
#include "host/display/EngineHostInterface.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "platform/uikit/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Main = m_FrontEnd.CreateMainSurface(64, 48, 3, &error);
        if (m_Main == nullptr)
            GTEST_FAIL() << "no OpenGL ES context: " << error;
        m_Main->MakeCurrent();
        DisplayManager::Initialize({{1, 64, 48, 1.0f}, {2, 320, 200, 1.0f}});
        DisplayManager::Instance()->AttachFrontEnd(&m_FrontEnd, m_Main.get());
    }
    void TearDown() override
    {
        DisplayManager::Destroy();
        // Screens coming and going raised the scripts' notification: lower it.
        DispatchDeferredScriptNotifications([](const char*, const char*) {});
    }

    platform::uikit::HeadlessFrontEnd m_FrontEnd{{}};
    std::unique_ptr<platform::uikit::GlSurface> m_Main;
};

TEST_F(DisplayTest, AskingForTheSizeBuildsTheSurfaceAndKeepsTheMainContext)
{
    DisplayManager& displays = *DisplayManager::Instance();
    EXPECT_EQ(displays.DisplayRenderingSurface(2), nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(displays.GetDisplaySystemSize(2, width, height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    ASSERT_NE(displays.DisplayRenderingSurface(2), nullptr);
    EXPECT_TRUE(m_Main->IsCurrent());

    ASSERT_TRUE(displays.GetDisplaySystemSize(1, width, height));
    EXPECT_EQ(width, 64);
    EXPECT_FALSE(displays.GetDisplaySystemSize(7, width, height));
}

TEST_F(DisplayTest, RequestedSizeAppliesAfterTheNextPresent)
{
    DisplayManager& displays = *DisplayManager::Instance();
    displays.SetDisplayRenderingResolution(2, 160, 100);
    DisplaySurface* surface = displays.DisplayRenderingSurface(2);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->TargetWidth(), 320);
    displays.PresentAllButMain();
    EXPECT_EQ(surface->TargetWidth(), 160);
    EXPECT_EQ(surface->TargetHeight(), 100);
    EXPECT_TRUE(m_Main->IsCurrent());

    // 0 x 0 follows the screen's own size again.
    displays.SetDisplayRenderingResolution(2, 0, 0);
    displays.PresentAllButMain();
    EXPECT_EQ(surface->TargetWidth(), 320);
    EXPECT_EQ(surface->TargetHeight(), 200);
}

TEST_F(DisplayTest, ScriptedScreenConnectsAndDisconnects)
{
    DisplayManager& displays = *DisplayManager::Instance();
    displays.Apply({true, {3, 128, 96, 1.0f}});
    EXPECT_EQ(displays.DisplayCount(), 3);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(displays.GetDisplaySystemSize(3, width, height));
    EXPECT_EQ(width, 128);
    displays.PresentAllButMain();
    displays.Apply({false, {3, 128, 96, 1.0f}});
    EXPECT_EQ(displays.DisplayCount(), 2);
    EXPECT_EQ(displays.DisplayRenderingSurface(3), nullptr);
    EXPECT_TRUE(m_Main->IsCurrent());
    // A screen whose surface was never built goes too; the main one stays.
    displays.Apply({false, {2, 320, 200, 1.0f}});
    displays.Apply({false, {1, 64, 48, 1.0f}});
    EXPECT_EQ(displays.DisplayCount(), 1);
}

TEST(DisplayWithoutFrontEnd, ExternalScreenCannotBeBuilt)
{
    DisplayManager::Initialize({{1, 64, 48, 1.0f}, {2, 320, 200, 1.0f}});
    int width = 0;
    int height = 0;
    EXPECT_FALSE(DisplayManager::Instance()->GetDisplaySystemSize(2, width, height));
    DisplayManager::Destroy();
    // Its start told scripts of the displays: that notice is not for later tests.
    DispatchDeferredScriptNotifications([](const char*, const char*) {});
}

TEST(DisplayWithoutFrontEnd, UpdatingTheDisplayListTellsScriptsOnceAtTheNextFrame)
{
    DisplayManager::Initialize({{1, 64, 48, 1.0f}});
    DispatchDeferredScriptNotifications([](const char*, const char*) {});
    static std::vector<std::string> calls;
    calls.clear();
    UpdateEngineDisplayList();
    UpdateEngineDisplayList();
    DispatchDeferredScriptNotifications([](const char* type, const char* method)
                                        { calls.push_back(std::string(type) + "." + method); });
    EXPECT_EQ((std::vector<std::string>{"Display.FireDisplaysUpdated"}), calls);
    DisplayManager::Destroy();
    DispatchDeferredScriptNotifications([](const char*, const char*) {});
}

} // namespace
} // namespace Orvex
