/*
 * Drives the rating prompt with scripted alert answers and checks which requests show it, what the
 * chosen button does and what is remembered. The fixture wires the controller to a defaults file
 * in a temporary folder and to an opener that only records URLs. A test picks an answer,
 * configures the controller, asks for alerts, then reads the recorded alerts, the opened URLs and
 * the stored counters.
 */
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
    // The responder is process-wide and captures the fixture or a test's locals, so it must be
    // gone before they are.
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
    // Members are built in declaration order: the folder must exist before the defaults that live
    // in it, and the defaults before the controller that is given them.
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
    controller.Setup("123456", {"Title", "Body", "Yes", "", "Never"});
    controller.ShowAlert(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Title");
    EXPECT_EQ(shown[0].message, "Body");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Yes", "Remind Me Later", "Never"}));
    EXPECT_EQ(opened, std::vector<std::string>{"itms-apps://" + game_plugins::RateAppController::StoreHost() +
                                               "/app/id123456?at=7Qp3zR"});
    // Choosing to rate also ends the automatic prompts, just as refusing does.
    EXPECT_TRUE(controller.DidUserPermanentlyDismiss());
    EXPECT_EQ(defaults.Find("timesCalled"), std::nullopt) << "a forced prompt leaves the count alone";
}

TEST_F(RateAppControllerTest, AnIdAloneShowsTheDefaultTextsAndNoIdShowsNothing)
{
    Answer(1);
    // Without an id there is no store page to offer, so even a forced request stays silent.
    controller.ShowAlert(true);
    controller.ShowAlert(false);
    EXPECT_TRUE(shown.empty());
    controller.SetId("123456");
    controller.ShowAlert(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Please Rate Us");
    EXPECT_EQ(shown[0].message, "Please Rate Us");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Rate It Now", "Remind Me Later", "No Thanks"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateAppControllerTest, TheFirstAndThenEveryThresholdthRequestShows)
{
    const struct
    {
        int threshold;
        std::vector<int> showing; // of requests 1..7
    } cases[] = {
        {3, {1, 4, 7}},
        {0, {1, 2, 3, 4, 5, 6, 7}},
        {1, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases)
    {
        // The request count lives in the defaults all cases share. Without this, a case would go
        // on counting from where the one before it stopped.
        defaults.Remove("timesCalled");
        std::vector<int> showing;
        platform::SetAlertResponder(
            [&](const platform::AlertRequest&)
            {
                // The responder does not know the request number, so it leaves a placeholder that
                // the loop overwrites when the list has grown. With threshold 3, requests 1, 4 and
                // 7 grow it, giving {1, 4, 7}. A second alert in one request would leave a -1
                // behind and fail the comparison.
                showing.push_back(-1);
                return -1; // dismissed without a button: counts nothing
            });
        controller.SetId("123456");
        controller.SetThreshold(c.threshold);
        for (int request = 1; request <= 7; ++request)
        {
            const std::size_t before = showing.size();
            controller.ShowAlert(false);
            if (showing.size() != before)
                showing.back() = request;
        }
        EXPECT_EQ(showing, c.showing) << "threshold " << c.threshold;
    }
}

TEST_F(RateAppControllerTest, TheThirdLaterIsForGoodButAForcedPromptStillShows)
{
    Answer(1);
    controller.SetId("123456");
    controller.SetThreshold(1);
    controller.ShowAlert(false);
    controller.ShowAlert(false);
    EXPECT_FALSE(controller.DidUserPermanentlyDismiss());
    controller.ShowAlert(false);
    EXPECT_TRUE(controller.DidUserPermanentlyDismiss());
    EXPECT_EQ(shown.size(), 3u);
    controller.ShowAlert(false);
    EXPECT_EQ(shown.size(), 3u);
    // Forcing bypasses the permanent dismissal, but its "later" answer is still counted, which is
    // why the stored total below is 4 and not 3.
    controller.ShowAlert(true);
    EXPECT_EQ(shown.size(), 4u);

    // A second defaults object over the same file shows that the values were written to disk and
    // not just held in memory.
    platform::UserDefaults reread{defaults.File()};
    EXPECT_EQ(reread.Find("neverShow"), std::optional<platform::UserDefaults::Value>(true));
    EXPECT_EQ(reread.Find("timesDismissed"), std::optional<platform::UserDefaults::Value>(std::int64_t{4}));
}

TEST_F(RateAppControllerTest, NoStopsTheAutomaticPrompt)
{
    // Button 2 is the refusal: one such answer is enough, where "later" takes three.
    Answer(2);
    controller.SetId("123456");
    controller.ShowAlert(false);
    EXPECT_TRUE(controller.DidUserPermanentlyDismiss());
    controller.ShowAlert(false);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateAppControllerTest, TheStorePageKeepsOnlyPlainIdentifierCharacters)
{
    // Slashes, the question mark and the equals sign are dropped while digits, letters and dots
    // stay, so "123/../x?y=1" becomes "123..xy1" and can add neither a path segment nor a query
    // field.
    controller.SetId("123/../x?y=1");
    EXPECT_EQ(controller.StorePage(),
              "itms-apps://" + game_plugins::RateAppController::StoreHost() + "/app/id123..xy1?at=7Qp3zR");
}

} // namespace
