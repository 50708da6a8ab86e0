// The game-center glue over a local game center in a temporary folder: the
// one-per-frame signal queue, sign-in, friends, achievement progress and
// scores as the scripts see them.

#include "engine/textures/Texture2D.h"
#include "host/gamecenter/GameCenter.h"
#include "host/screenshots/PngWriter.h"
#include "platform/views/ModalScreen.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
namespace gc = platform::gamecenter;

// Everything the script hooks saw, in order. The hooks capture nothing, so they write to this
// shared log. A step's direct calls are read from it before the next Frames, which empties it.
std::vector<std::string> g_Calls;

// Gives a texture's size as text, such as "76x76" for the placeholder or "3x2" for a test photo,
// so that a log entry tells which image the scripts got.
std::string Size(const Texture2D* texture)
{
    return std::to_string(texture->GetDataWidth()) + "x" + std::to_string(texture->GetDataHeight());
}

// Two players, with Ann (p1) as the local one. Bo names Ann as a friend, but Ann names nobody. No
// service is installed in SetUp, so a test starts without a game center until it calls SignIn or
// sets one itself.
struct GameCenterTest : ::testing::Test
{
    void SetUp() override
    {
        // A copy, taken before the hooks are replaced: the reference below changes the shared
        // table in place, and TearDown puts this copy back.
        m_Saved = GetGameCenterScriptCalls();
        GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
        calls.callInt = [](const char* method, int argument)
        { g_Calls.push_back(std::string(method) + "(" + std::to_string(argument) + ")"); };
        calls.callWithoutArguments = [](const char* method) { g_Calls.push_back(std::string(method) + "()"); };
        // The flag between player and index is left out of the log, so no expectation here depends
        // on it.
        calls.callUser = [](const char* method, const gc::Player& player, bool, int index)
        { g_Calls.push_back(std::string(method) + "(" + player.alias + "," + std::to_string(index) + ")"); };
        calls.callScores = [](const char* method, const std::vector<gc::Score>& scores)
        { g_Calls.push_back(std::string(method) + "[" + std::to_string(scores.size()) + "]"); };
        calls.fillLeaderboard = [](void*, const gc::Leaderboard& board)
        { g_Calls.push_back("fill[" + std::to_string(board.scores.size()) + "," + board.title + "]"); };
        calls.callImage = [](const char* method, Texture2D* texture, int index)
        { g_Calls.push_back(std::string(method) + "(" + Size(texture) + "," + std::to_string(index) + ")"); };
        // A signal left in the queue would take the first frame of the next test, as each frame
        // handles one.
        ClearGameCenterCallbacks();
        ResetGameCenterGlue();
        g_Calls.clear();
        ASSERT_TRUE(center.AddPlayer({"p1", "Ann", false, {}, ""}));
        ASSERT_TRUE(center.AddPlayer({"p2", "Bo", false, {"p1"}, ""}));
        ASSERT_TRUE(center.SetLocalPlayer("p1"));
    }
    void TearDown() override
    {
        // The glue was given the address of center, which is destroyed with the fixture after
        // TearDown, so it has to let go of it here.
        SetGameCenterService(nullptr);
        ClearGameCenterCallbacks();
        ResetGameCenterGlue();
        GetGameCenterScriptCalls() = m_Saved;
    }
    // Delivers the queue, one signal per frame, and returns what the scripts saw.
    std::vector<std::string> Frames(int count)
    {
        // Starting from an empty log means the result holds just what these frames delivered.
        // Calls made directly by an earlier step are lost here, so check those first.
        g_Calls.clear();
        for (int i = 0; i < count; ++i)
            DeliverGameCenterCallbacks();
        return g_Calls;
    }
    // Installs the service and authenticates. The first answer comes through the queue and needs
    // one frame. That entry stays in g_Calls afterwards, which is why tests clear the log before
    // looking at direct calls.
    void SignIn()
    {
        SetGameCenterService(&center);
        GameCenterAuthenticate();
        ASSERT_EQ(Frames(1), std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
    }

    // Lets a test replace a further hook; TearDown's restore covers that one as well.
    static GameCenterScriptCalls& calls() { return GetGameCenterScriptCalls(); }
    GameCenterScriptCalls m_Saved;
    // Declared before center, whose file path is built from it. Members are destroyed in reverse
    // order, so center is gone before its folder.
    engine_test::ScopedTempFolder folder;
    gc::LocalGameCenter center{folder / "GameCenter.json"};
    engine_test::ConsoleCapture console;
};
} // namespace

TEST_F(GameCenterTest, SignalsArriveOnePerFrameInOrder)
{
    QueueGameCenterCallback("A", 1);
    QueueGameCenterCallback("B");
    // Zero is an argument like any other: this arrives as C(0) through callInt, while B, queued
    // without one, arrives as B().
    QueueGameCenterCallback("C", 0);
    QueueGameCenterCallback(nullptr, 5); // skipped, but takes its frame
    QueueGameCenterCallback("D", 1);
    EXPECT_EQ(Frames(1), std::vector<std::string>{"A(1)"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"B()"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"C(0)"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{});
    // Three frames for one remaining signal: D is delivered once, and the frames on the empty
    // queue add nothing.
    EXPECT_EQ(Frames(3), std::vector<std::string>{"D(1)"});
}

TEST_F(GameCenterTest, WithoutAGameCenterEverythingIsUnavailable)
{
    EXPECT_FALSE(IsGameCenterAvailable());
    // With no service the answer is given inside the call instead of through the queue, so the log
    // is read without a frame in between.
    GameCenterAuthenticate();
    EXPECT_EQ(g_Calls, std::vector<std::string>{"AuthenticateCallbackWrapper(0)"}); // before returning
    g_Calls.clear();
    GameCenterLoadFriends();
    EXPECT_EQ(g_Calls, std::vector<std::string>{"TriggerFriendsCallbackWrapper(0)"});
    EXPECT_FALSE(GameCenterAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "");
    EXPECT_EQ(GameCenterUserID(), "");
    // Without a game center a score gets no signal at all, unlike a refused score of a signed-in
    // player, which gets a 0.
    GameCenterReportScore(5, "laps");
    EXPECT_EQ(Frames(1), std::vector<std::string>{});
}

// A fresh data home: the player's start makes the machine's local player,
// and the game signs in; the next start signs the same player in.
TEST_F(GameCenterTest, TheDeviceStoreOfAFreshDataHomeSignsIn)
{
    engine_test::ScopedDataHome home;
    // Installs the service by itself; the fixture's center takes no part, hence the name "Player"
    // and not "Ann".
    OpenDeviceGameCenterStore();
    GameCenterAuthenticate();
    ASSERT_EQ(Frames(1), std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
    const std::string playerID = GameCenterUserID();
    EXPECT_EQ(GameCenterUserName(), "Player");
    EXPECT_TRUE(std::filesystem::exists(gc::LocalGameCenter::DefaultFile()));

    // Acts as a restart: the glue forgets the sign-in, so the next authentication is answered
    // through the queue again. Without the reset it would be answered at once, and Frames would
    // clear that entry before the check.
    ResetGameCenterGlue();
    OpenDeviceGameCenterStore();
    GameCenterAuthenticate();
    ASSERT_EQ(Frames(1), std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
    EXPECT_EQ(GameCenterUserID(), playerID);
}

TEST_F(GameCenterTest, SignInThenTheLocalUser)
{
    SignIn();
    EXPECT_TRUE(GameCenterAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "Ann");
    EXPECT_EQ(GameCenterUserID(), "p1");
    EXPECT_FALSE(GameCenterUnderage());
    g_Calls.clear();
    GameCenterAuthenticate(); // already signed in: at once
    EXPECT_EQ(g_Calls, std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
}

TEST_F(GameCenterTest, FriendsAndUsers)
{
    SignIn();
    // Ann has no friends: no clearing, only the trigger.
    g_Calls.clear();
    // The two parts of a load travel differently: friends' data is handed over during the call,
    // the trigger that ends the load waits for a frame. So scripts have the data when the trigger
    // arrives.
    GameCenterLoadFriends();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerFriendsCallbackWrapper(1)"});

    g_Calls.clear();
    // The unknown identifier is dropped before counting, so two users are announced and the
    // indices stay without a gap. They follow the order asked for, Bo before Ann, and images come
    // after all users are set.
    GameCenterLoadUsers({"p2", "nobody", "p1"});
    // Nobody has a photo: each gets the placeholder.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"ClearUsers(2)", "SetUser(Bo,0)", "SetUser(Ann,1)",
                                                 "SetUserImage(76x76,0)", "SetUserImage(76x76,1)"}));
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerUsersCallbackWrapper()"});
}

TEST_F(GameCenterTest, ProgressIsReportedOnlyWhenItGrows)
{
    SignIn();
    for (const char* identifier : {"done", "half", "new"})
        ASSERT_TRUE(center.AddAchievementDescription({identifier, identifier, "", "", false, 10, ""}));
    std::string error;
    // Stored directly in the center, past the glue, so the cases below start from 100 and 75
    // percent.
    ASSERT_TRUE(center.ReportAchievement("done", 100, error));
    ASSERT_TRUE(center.ReportAchievement("half", 75, error));
    // One report: signal is the argument scripts get back, stored the percentage the center holds
    // afterwards, or -1 when it has no such achievement.
    struct Case
    {
        const char* identifier;
        double progress;
        int signal;
        double stored;
    };
    // The cases run in order on the same center and build on each other: "half" stays at 75 after
    // the refused 50, then grows to 80. A refused report is still answered, with 0.
    const Case cases[] = {
        {"half", 50, 0, 75},   // below the cached progress: not reported
        {"done", 100, 0, 100}, // already complete
        {"half", 80, 1, 80},   {"new", 10, 1, 10}, {"undescribed", 10, 0, -1}, // no such achievement
    };
    for (const Case& c : cases)
    {
        GameCenterReportProgress(c.identifier, c.progress);
        EXPECT_EQ(Frames(1), std::vector<std::string>{"ProgressCallbackWrapper(" + std::to_string(c.signal) + ")"})
            << c.identifier << " " << c.progress;
        // Keeps its -1 when no stored achievement matches, as expected for "undescribed".
        double stored = -1;
        for (const gc::Achievement& a : center.LoadAchievements())
            if (a.identifier == c.identifier)
                stored = a.percentComplete;
        EXPECT_EQ(stored, c.stored) << c.identifier;
    }

    GameCenterResetAllAchievements();
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerResetAchievementCallback(1)"});
    // 20 is below the 80 reached before the reset, so it would be refused if the old progress were
    // still cached.
    GameCenterReportProgress("half", 20); // the reset emptied the cache too
    EXPECT_EQ(Frames(1), std::vector<std::string>{"ProgressCallbackWrapper(1)"});
}

TEST_F(GameCenterTest, ProgressBeforeSignInReportsNothing)
{
    SetGameCenterService(&center);
    // A service is installed but nobody has signed in. This gives no signal at all, whereas a
    // refused report after sign-in gives a 0; the second frame would catch a late one.
    GameCenterReportProgress("x", 10);
    EXPECT_EQ(Frames(2), std::vector<std::string>{});
}

TEST_F(GameCenterTest, ScoresAndLeaderboards)
{
    SignIn();
    ASSERT_TRUE(center.SetLeaderboardTitle("laps", "Most laps"));
    GameCenterReportScore(12, "laps");
    EXPECT_EQ(Frames(1), std::vector<std::string>{"ScoreCallbackWrapper(1)"});
    // An empty category is refused, and scripts are told so with a 0.
    GameCenterReportScore(12, "");
    EXPECT_EQ(Frames(1), std::vector<std::string>{"ScoreCallbackWrapper(0)"});

    g_Calls.clear();
    // Scores go straight to the scripts without waiting for a frame. The list holds the single
    // accepted score, the 12 from above.
    GameCenterLoadScores("laps");
    EXPECT_EQ(g_Calls, std::vector<std::string>{"ScoreLoaderCallbackWrapper[1]"});
    EXPECT_TRUE(console.Contains("Nr 0: 1 - 12 - ")); // rank and value
    EXPECT_FALSE(console.Contains("p1"));             // no player identifiers in the log

    g_Calls.clear();
    gc::LeaderboardQuery query;
    query.category = "laps";
    // The fill hook from SetUp ignores its first argument, so the address of a plain int is enough
    // here.
    int leaderboard = 0;
    GameCenterLoadLeaderboard(&leaderboard, query);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"fill[1,Most laps]"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"LeaderboardCallbackWrapper(1)"});

    // Without a title the leaderboard is called by its category.
    g_Calls.clear();
    query.category = "sprints";
    // This category has neither scores nor a title, yet the fill still happens, with zero scores.
    GameCenterLoadLeaderboard(&leaderboard, query);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"fill[0,sprints]"});
}

TEST_F(GameCenterTest, ScriptLeaderboardsNeedASignedInPlayer)
{
    SetGameCenterService(&center);
    int owner = 0;
    GameCenterLeaderboardQuery* query =
        GameCenterLeaderboardCreateWithPlayers(reinterpret_cast<ScriptingObjectPtr>(&owner), {"p1"});
    // Nobody is signed in, so no leaderboard is filled. The failure comes as a queued 0, and the
    // query no longer counts as loading.
    GameCenterLeaderboardLoadScores(*query, "laps", 1, 10, 0, 2);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(Frames(1), std::vector<std::string>{"LeaderboardCallbackWrapper(0)"});
    EXPECT_FALSE(GameCenterLeaderboardIsLoading(*query));
    GameCenterLeaderboardRelease(query);
}

TEST_F(GameCenterTest, PhotosAndAchievementImagesBecomeTextures)
{
    // A 3 x 2 photo for Ann, none for Bo; one achievement image that loads, one that does not.
    std::string error;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 3 * 2; ++i)
        pixels.insert(pixels.end(), {200, 10, 10, 255});
    ASSERT_TRUE(WritePng(folder / "ann.png", 3, 2, pixels, &error)) << error;
    ASSERT_TRUE(WritePng(folder / "medal.png", 5, 4, std::vector<std::uint8_t>(5 * 4 * 4, 9), &error)) << error;
    // Adding p1 again replaces the entry from SetUp: Ann now has Bo as a friend and a photo. The
    // image name is relative and is found in the folder of the center's file.
    ASSERT_TRUE(center.AddPlayer({"p1", "Ann", false, {"p2"}, "ann.png"}));
    ASSERT_TRUE(center.AddAchievementDescription({"a1", "First", "", "", false, 10, "medal.png"}));
    // No file of this name is written, so the description loads but its image does not.
    ASSERT_TRUE(center.AddAchievementDescription({"a2", "Second", "", "", false, 10, "gone.png"}));
    g_Calls.clear();
    calls().callAchievementDescription = [](const char* method, const gc::AchievementDescription& d, int index)
    { g_Calls.push_back(std::string(method) + "(" + d.identifier + "," + std::to_string(index) + ")"); };

    // Signed out: a placeholder, kept as the user's image (not a new one per call).
    Texture2D* placeholder = GameCenterUserImage();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(Size(placeholder), "76x76");
    EXPECT_EQ(GameCenterUserImage(), placeholder);

    SignIn();
    Texture2D* photo = GameCenterUserImage();
    ASSERT_NE(photo, nullptr);
    EXPECT_NE(photo, placeholder);
    EXPECT_EQ(Size(photo), "3x2");
    // All six pixels are alike, so the exact sampling point makes no difference. 200/255 is about
    // 0.78 and 10/255 about 0.04, which leaves the limits 0.7 and 0.1 some room.
    const ColorRGBAf middle = photo->GetPixelBilinear(0, 0.5f / 3.0f, 0.25f);
    // The photo's pixels, not the placeholder's empty ones (the codec may adjust levels slightly).
    EXPECT_GT(middle.r, 0.7f);
    EXPECT_LT(middle.g, 0.1f);
    EXPECT_FLOAT_EQ(middle.a, 1.0f);

    g_Calls.clear();
    GameCenterLoadFriends();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"ClearFriends(1)", "SetFriends(Bo,0)", "SetFriendImage(76x76,0)"}));
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerFriendsCallbackWrapper(1)"});

    g_Calls.clear();
    GameCenterLoadAchievementDescriptions();
    // Both descriptions are announced, but the image that fails to load gets no call. Achievements
    // have no placeholder, unlike players without a photo.
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"ClearAchievementDescriptions(2)", "SetAchievementDescription(a1,0)",
                                        "SetAchievementDescription(a2,1)", "SetAchievementDescriptionImage(5x4,0)"}));
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerAchievementDescriptionCallback()"});
}

TEST_F(GameCenterTest, ScreensStayUpUntilTheUserClosesThem)
{
    std::vector<platform::ModalScreenRequest> shown;
    // Returning false leaves the screen up, so each one stays open until CloseModalScreen is
    // called below.
    platform::SetModalScreenResponder(
        [&](const platform::ModalScreenRequest& request, platform::ModalScreenResult&)
        {
            shown.push_back(request);
            return false; // the user looks at it
        });
    GameCenterShowAchievementsUI(); // no game center: nothing to show
    EXPECT_TRUE(shown.empty());

    SignIn();
    GameCenterShowLeaderboardUI("laps", 1);
    GameCenterShowLeaderboardUI("laps", 1); // one at a time
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, platform::ModalScreenKind::Leaderboard);
    EXPECT_EQ(shown[0].details.at("category"), "laps");
    EXPECT_EQ(shown[0].details.at("timeScope"), "1");
    EXPECT_TRUE(IsGameCenterLeaderboardUIShown());
    // The limit of one applies per kind: the achievements open while the leaderboard is still up.
    GameCenterShowAchievementsUI();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, platform::ModalScreenKind::Achievements);

    // Closes the screen opened last, so the achievements go first and the second call takes the
    // leaderboard beneath.
    EXPECT_TRUE(platform::CloseModalScreen({}));
    EXPECT_FALSE(IsGameCenterAchievementsUIShown());
    EXPECT_TRUE(platform::CloseModalScreen({}));
    EXPECT_FALSE(IsGameCenterLeaderboardUIShown());
    // An empty category leaves the request without details, so the time scope of 2 is not passed
    // on either.
    GameCenterShowLeaderboardUI("", 2); // every leaderboard, shown again once closed
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[2].details.empty());
    platform::CloseModalScreen({});
    // The responder holds a reference to shown, so it is removed before that vector goes out of
    // scope.
    platform::SetModalScreenResponder(nullptr);
}

} // namespace Orvex
