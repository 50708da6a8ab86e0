#include "cloud/framework/pf/GameCenterDelegate.h"
#include "platform/views/ModalScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct ViewRecorder : pf::GameCenterListener
{
    std::vector<std::string> calls;
    void onGameCenterViewShown() override { calls.push_back("shown"); }
    void onGameCenterViewClosed() override { calls.push_back("closed"); }
};

// Keeps every screen open so that a test closes it as the user would.
struct ScreenFixture : ::testing::Test
{
    std::vector<platform::ModalScreenRequest> shown;
    void SetUp() override
    {
        platform::SetModalScreenResponder(
            [this](const platform::ModalScreenRequest& request, platform::ModalScreenResult&)
            {
                shown.push_back(request);
                return false;
            });
    }
    void TearDown() override
    {
        while (platform::CloseModalScreen({}))
        {
        }
        platform::SetModalScreenResponder(nullptr);
    }
};

using PfGameCenter = ScreenFixture;

TEST_F(PfGameCenter, IsAvailable)
{
    EXPECT_TRUE(pf::isGameCenterAvailable());
}

TEST_F(PfGameCenter, NewDelegateOpensTheDefaultBoardOnAllTime)
{
    pf::GameCenterDelegate delegate(nullptr);
    delegate.showLeaderboard();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, platform::ModalScreenKind::Leaderboard);
    EXPECT_EQ(shown[0].details["category"], "");
    EXPECT_EQ(shown[0].details["timeScope"], "2");
}

TEST_F(PfGameCenter, LeaderboardReopensWhereTheUserLeftIt)
{
    ViewRecorder recorder;
    pf::GameCenterDelegate delegate(&recorder);
    delegate.setCategory("best.time");
    delegate.showLeaderboard();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"shown"});
    platform::ModalScreenResult weekly;
    weekly.values["timeScope"] = "1";
    ASSERT_TRUE(platform::CloseModalScreen(weekly));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(delegate.timeScope(), pf::GameCenterDelegate::TIME_SCOPE_WEEK);
    EXPECT_EQ(delegate.category(), "best.time");

    delegate.showLeaderboard();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].details["category"], "best.time");
    EXPECT_EQ(shown[1].details["timeScope"], "1");
}

TEST_F(PfGameCenter, ScopeOutsideTheThreeIsNotTaken)
{
    pf::GameCenterDelegate delegate(nullptr);
    delegate.showLeaderboard();
    platform::ModalScreenResult result;
    result.values = {{"category", "laps"}, {"timeScope", "9"}};
    ASSERT_TRUE(platform::CloseModalScreen(result));
    EXPECT_EQ(delegate.category(), "laps");
    EXPECT_EQ(delegate.timeScope(), pf::GameCenterDelegate::TIME_SCOPE_ALL_TIME);
}

TEST_F(PfGameCenter, AchievementsOpenAndCloseWithAndWithoutListener)
{
    ViewRecorder recorder;
    pf::GameCenterDelegate told(&recorder);
    pf::GameCenterDelegate silent(nullptr);
    told.showAchievements();
    silent.showAchievements();
    EXPECT_EQ(platform::OpenModalScreenCount(), 2);
    ASSERT_TRUE(platform::CloseModalScreen({}));
    ASSERT_TRUE(platform::CloseModalScreen({}));
    EXPECT_EQ(shown[0].kind, platform::ModalScreenKind::Achievements);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(PfGameCenter, ScreenClosedAfterItsDelegateWentAwayTellsNobody)
{
    ViewRecorder recorder;
    {
        pf::GameCenterDelegate delegate(&recorder);
        delegate.showLeaderboard();
    }
    EXPECT_TRUE(platform::CloseModalScreen({}));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"shown"});
}

} // namespace
