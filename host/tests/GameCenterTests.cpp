// The game-center glue over a local game center in a temporary folder: the
// one-per-frame signal queue, sign-in, friends, achievement progress and
// scores as the scripts see them.

#include "host/GameCenter.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
namespace gc = platform::gamecenter;

std::vector<std::string> g_Calls;

struct GameCenterTest : ::testing::Test
{
    void SetUp() override
    {
        m_Saved = GetGameCenterScriptCalls();
        GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
        calls.callInt = [](const char* method, int argument)
        { g_Calls.push_back(std::string(method) + "(" + std::to_string(argument) + ")"); };
        calls.callWithoutArguments = [](const char* method) { g_Calls.push_back(std::string(method) + "()"); };
        calls.callUser = [](const char* method, const gc::Player& player, bool, int index)
        { g_Calls.push_back(std::string(method) + "(" + player.alias + "," + std::to_string(index) + ")"); };
        calls.callScores = [](const char* method, const std::vector<gc::Score>& scores)
        { g_Calls.push_back(std::string(method) + "[" + std::to_string(scores.size()) + "]"); };
        calls.fillLeaderboard = [](void*, const gc::Leaderboard& board)
        { g_Calls.push_back("fill[" + std::to_string(board.scores.size()) + "," + board.title + "]"); };
        ClearGameCenterCallbacks();
        ResetGameCenterGlue();
        g_Calls.clear();
        ASSERT_TRUE(center.AddPlayer({"p1", "Ann", false, {}}));
        ASSERT_TRUE(center.AddPlayer({"p2", "Bo", false, {"p1"}}));
        ASSERT_TRUE(center.SetLocalPlayer("p1"));
    }
    void TearDown() override
    {
        SetGameCenterService(nullptr);
        ClearGameCenterCallbacks();
        ResetGameCenterGlue();
        GetGameCenterScriptCalls() = m_Saved;
    }
    // Delivers the queue, one signal per frame, and returns what the scripts saw.
    std::vector<std::string> Frames(int count)
    {
        g_Calls.clear();
        for (int i = 0; i < count; ++i)
            DeliverGameCenterCallbacks();
        return g_Calls;
    }
    void SignIn()
    {
        SetGameCenterService(&center);
        GameCenterAuthenticate();
        ASSERT_EQ(Frames(1), std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
    }

    GameCenterScriptCalls m_Saved;
    engine_test::ScopedTempFolder folder;
    gc::LocalGameCenter center{folder / "GameCenter.json"};
    engine_test::ConsoleCapture console;
};
} // namespace

TEST_F(GameCenterTest, SignalsArriveOnePerFrameInOrder)
{
    QueueGameCenterCallback("A", 1);
    QueueGameCenterCallback("B");
    QueueGameCenterCallback("C", 0);
    QueueGameCenterCallback(nullptr, 5); // skipped, but takes its frame
    QueueGameCenterCallback("D", 1);
    EXPECT_EQ(Frames(1), std::vector<std::string>{"A(1)"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"B()"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"C(0)"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{});
    EXPECT_EQ(Frames(3), std::vector<std::string>{"D(1)"});
}

TEST_F(GameCenterTest, WithoutAGameCenterEverythingIsUnavailable)
{
    EXPECT_FALSE(IsGameCenterAvailable());
    GameCenterAuthenticate();
    EXPECT_EQ(g_Calls, std::vector<std::string>{"AuthenticateCallbackWrapper(0)"}); // before returning
    g_Calls.clear();
    GameCenterLoadFriends();
    EXPECT_EQ(g_Calls, std::vector<std::string>{"TriggerFriendsCallbackWrapper(0)"});
    EXPECT_FALSE(GameCenterAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "");
    EXPECT_EQ(GameCenterUserID(), "");
    GameCenterReportScore(5, "laps");
    EXPECT_EQ(Frames(1), std::vector<std::string>{});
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
    GameCenterLoadFriends();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerFriendsCallbackWrapper(1)"});

    g_Calls.clear();
    GameCenterLoadUsers({"p2", "nobody", "p1"});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"ClearUsers(2)", "SetUser(Bo,0)", "SetUser(Ann,1)"}));
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerUsersCallbackWrapper()"});
}

TEST_F(GameCenterTest, ProgressIsReportedOnlyWhenItGrows)
{
    SignIn();
    for (const char* identifier : {"done", "half", "new"})
        ASSERT_TRUE(center.AddAchievementDescription({identifier, identifier, "", "", false, 10}));
    std::string error;
    ASSERT_TRUE(center.ReportAchievement("done", 100, error));
    ASSERT_TRUE(center.ReportAchievement("half", 75, error));
    struct Case
    {
        const char* identifier;
        double progress;
        int signal;
        double stored;
    };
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
        double stored = -1;
        for (const gc::Achievement& a : center.LoadAchievements())
            if (a.identifier == c.identifier)
                stored = a.percentComplete;
        EXPECT_EQ(stored, c.stored) << c.identifier;
    }

    GameCenterResetAllAchievements();
    EXPECT_EQ(Frames(1), std::vector<std::string>{"TriggerResetAchievementCallback(1)"});
    GameCenterReportProgress("half", 20); // the reset emptied the cache too
    EXPECT_EQ(Frames(1), std::vector<std::string>{"ProgressCallbackWrapper(1)"});
}

TEST_F(GameCenterTest, ProgressBeforeSignInReportsNothing)
{
    SetGameCenterService(&center);
    GameCenterReportProgress("x", 10);
    EXPECT_EQ(Frames(2), std::vector<std::string>{});
}

TEST_F(GameCenterTest, ScoresAndLeaderboards)
{
    SignIn();
    ASSERT_TRUE(center.SetLeaderboardTitle("laps", "Most laps"));
    GameCenterReportScore(12, "laps");
    EXPECT_EQ(Frames(1), std::vector<std::string>{"ScoreCallbackWrapper(1)"});
    GameCenterReportScore(12, "");
    EXPECT_EQ(Frames(1), std::vector<std::string>{"ScoreCallbackWrapper(0)"});

    g_Calls.clear();
    GameCenterLoadScores("laps");
    EXPECT_EQ(g_Calls, std::vector<std::string>{"ScoreLoaderCallbackWrapper[1]"});
    EXPECT_TRUE(console.Contains("Nr 0: 1 - 12 - ")); // rank and value
    EXPECT_FALSE(console.Contains("p1"));             // no player identifiers in the log

    g_Calls.clear();
    gc::LeaderboardQuery query;
    query.category = "laps";
    int leaderboard = 0;
    GameCenterLoadLeaderboard(&leaderboard, query);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"fill[1,Most laps]"});
    EXPECT_EQ(Frames(1), std::vector<std::string>{"LeaderboardCallbackWrapper(1)"});

    // Without a title the leaderboard is called by its category.
    g_Calls.clear();
    query.category = "sprints";
    GameCenterLoadLeaderboard(&leaderboard, query);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"fill[0,sprints]"});
}

TEST_F(GameCenterTest, ScriptLeaderboardsNeedASignedInPlayer)
{
    SetGameCenterService(&center);
    int owner = 0;
    GameCenterLeaderboardQuery* query =
        GameCenterLeaderboardCreateWithPlayers(reinterpret_cast<ScriptingObjectPtr>(&owner), {"p1"});
    GameCenterLeaderboardLoadScores(*query, "laps", 1, 10, 0, 2);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(Frames(1), std::vector<std::string>{"LeaderboardCallbackWrapper(0)"});
    EXPECT_FALSE(GameCenterLeaderboardIsLoading(*query));
    GameCenterLeaderboardRelease(query);
}

} // namespace Orvex
