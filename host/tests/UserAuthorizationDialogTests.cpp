// The user's answer to a script's authorization request, through the alert.

#include "engine/player/UserAuthorization.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "host/views/UserAuthorizationDialog.h"
#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
// Stands in for the user: each alert is recorded in asked and answered with the current value of
// answer, which is read when the alert is shown, so a test can change it between requests.
struct UserAuthorizationDialogTest : ::testing::Test
{
    void SetUp() override
    {
        // The manager and the dialog each keep state between calls, so both are reset, before and
        // after each test.
        GetUserAuthorizationManager().Reset();
        ResetUserAuthorizationDialog();
        platform::SetAlertResponder(
            [this](const platform::AlertRequest& request)
            {
                asked.push_back(request);
                return answer;
            });
    }
    void TearDown() override
    {
        // The responder captures this fixture and must be removed before the fixture is destroyed.
        platform::SetAlertResponder(nullptr);
        GetUserAuthorizationManager().Reset();
        ResetUserAuthorizationDialog();
    }
    std::vector<platform::AlertRequest> asked;
    // An index into the alert's buttons: 0 is Don't Allow, 1 is Allow, and -1 leaves the alert
    // unanswered.
    int answer = -1;
};

TEST_F(UserAuthorizationDialogTest, TheUsersAllowGrantsWhatNeedsConsent)
{
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    // The request is a bit mask: 1 is the camera and 2 the microphone, so 1 | 2 asks for both in
    // one alert.
    AsyncOperation* operation = manager.Request(1 | 2);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    UpdateUserAuthorizationDialog(); // nobody answers yet: the request stays open
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "This game asks to use your camera and microphone.");
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Don't Allow", "Allow"}));
    // While the alert is open the mode equals the requested mask, 1 | 2 = 3.
    EXPECT_EQ(GetUserAuthorizationDialogMode(), 3);
    UpdateUserAuthorizationDialog(); // asked once per request
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(operation->IsDone());
    operation->Release();

    // The next request is answered: Allow.
    manager.Reply(false);
    // The reply came from the manager, not from the alert. This update lets the dialog notice that
    // the request has ended and drop its mode from 3 to 0, ready for the next one.
    UpdateUserAuthorizationDialog();
    EXPECT_EQ(GetUserAuthorizationDialogMode(), 0);
    answer = 1;
    operation = manager.Request(1);
    UpdateUserAuthorizationDialog();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].message, "This game asks to use your camera.");
    // With an answer at hand, a single update shows the alert, replies and completes the
    // operation.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(manager.GetAuthorizedMask(), 1);
    EXPECT_EQ(manager.GetRequestedMask(), 0);
    EXPECT_EQ(GetUserAuthorizationDialogMode(), 0);
    operation->Release();
}

TEST_F(UserAuthorizationDialogTest, DontAllowEndsTheRequestWithoutAGrant)
{
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    answer = 0;
    AsyncOperation* operation = manager.Request(2);
    UpdateUserAuthorizationDialog();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "This game asks to use your microphone.");
    // A refusal also completes the operation; only the authorized mask tells it from a grant.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(manager.GetAuthorizedMask(), 0);
    EXPECT_EQ(manager.GetRequestedMask(), 0);
    operation->Release();
    // Nothing open: nobody is asked.
    UpdateUserAuthorizationDialog();
    EXPECT_EQ(asked.size(), 1u);
}

// Needs no fixture, since the message is worked out from the mask alone. For 4 | 1 = 5, bit 1 is
// named as the camera and the remaining 4 is shown as a number.
TEST(UserAuthorizationDialog, MessageNamesUnknownKinds)
{
    EXPECT_EQ(UserAuthorizationDialogMessage(4 | 1), "This game asks to use your camera and other devices (4).");
}

} // namespace
} // namespace Orvex
