#include "game/plugins/RateAppController.h"

#include "platform/views/Alert.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{

class RateAppControllerTest : public testing::Test
{
protected:
    void TearDown() override { platform::SetAlertResponder(nullptr); }

    // Every alert is answered with `button` and recorded.
    void Answer(int button)
    {
        platform::SetAlertResponder(
            [this, button](const platform::AlertRequest& request)
            {
                shown.push_back(request);
                return button;
            });
    }

    Orvex::engine_test::ScopedTempFolder folder{"rate-app"};
    platform::UserDefaults defaults{std::filesystem::path(folder.Path()) / "defaults"};
    std::vector<std::string> opened;
    game_plugins::RateAppController controller{defaults, [this](const std::string& url)
                                               {
                                                   opened.push_back(url);
                                                   return true;
                                               }};
    std::vector<platform::AlertRequest> shown;
};

TEST_F(RateAppControllerTest, AForcedAlertShowsTheConfiguredTextsAndRateOpensTheStorePage)
{
    Answer(0);
    controller.Setup("trevan.racing", {"Title", "Body", "Yes", "Later", "Never"});
    controller.ShowAlert(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Title");
    EXPECT_EQ(shown[0].message, "Body");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Yes", "Later", "Never"}));
    EXPECT_EQ(opened, std::vector<std::string>{game_plugins::RateAppController::StorePagePrefix() + "trevan.racing"});
}

TEST_F(RateAppControllerTest, AnIdentityAloneShowsTheDefaultTexts)
{
    Answer(1);
    controller.SetId("trevan.racing");
    controller.ShowAlert(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, game_plugins::RateAppTexts().title);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateAppControllerTest, UnforcedRequestsWaitForTheThresholdAndNoStopsThemForGood)
{
    Answer(2);
    controller.SetId("trevan.racing");
    controller.SetThreshold(3);
    controller.ShowAlert(false);
    controller.ShowAlert(false);
    EXPECT_TRUE(shown.empty());
    controller.ShowAlert(false);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(controller.DidUserPermanentlyDismiss());
    for (int i = 0; i < 5; ++i)
        controller.ShowAlert(false);
    EXPECT_EQ(shown.size(), 1u);
    controller.ShowAlert(true);
    EXPECT_EQ(shown.size(), 2u) << "a forced alert still shows";
}

TEST_F(RateAppControllerTest, TheStorePageKeepsOnlyPlainIdentifierCharacters)
{
    controller.SetId("trevan.racing/../x?y=1");
    EXPECT_EQ(controller.StorePage(), game_plugins::RateAppController::StorePagePrefix() + "trevan.racing..xy1");
}

} // namespace
