using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// A developer panel over the backend adapter: leaderboards, ranks, server
// time, one score, and a seeding run of 500 invented players. Development
// builds only; every result goes to the log.
public class BackendTestPanel : MonoBehaviour
{
    public const string TestLeaderboard = "test_board";
    public const string ReadUser = "1000000001";
    public const string WriteUser = "1000000002";
    public const string WriteName = "Test Driver";
    public const double TestScore = 185620.0;
    public const int SeedCount = 500;
    public const float SeedInterval = 2f;

    // Pauses between seeded players; tests shorten them.
    public static Func<float, object> Wait = seconds => new WaitForSeconds(seconds);

    public void OnGUI()
    {
        if (Debug.isDebugBuild)
            Draw(DevGui.Current);
    }

    public void Draw(IDevGui gui)
    {
        gui.Box(new Rect(10, 10, 500, 500), "Backend test");
        if (gui.Button(Row(50), "Top scores") && AdapterPresent("Top scores"))
            BackendAdapter.Instance.RequestTopScores(TestLeaderboard, ReadUser, 20, OnLeaderboard, null);
        if (gui.Button(Row(110), "Scores around user") && AdapterPresent("Scores around user"))
            BackendAdapter.Instance.RequestScoresAroundUser(TestLeaderboard, ReadUser, 20, OnLeaderboard, null);
        if (gui.Button(Row(170), "Server time") && AdapterPresent("Server time"))
            BackendAdapter.Instance.RequestServerTime(OnServerTime, null);
        if (gui.Button(Row(230), "Submit score") && AdapterPresent("Submit score"))
            BackendAdapter.Instance.SubmitScore(TestLeaderboard, WriteUser, WriteName, true, TestScore);
        if (gui.Button(Row(290), "Seed leaderboard"))
        {
            AdapterPresent("Seed leaderboard");
            StartCoroutine(SeedLeaderboard());
        }
        if (gui.Button(Row(350), "User rank") && AdapterPresent("User rank"))
            BackendAdapter.Instance.RequestUserRank(TestLeaderboard, WriteUser, OnRank, null);
    }

    // The adapter lives on the cloud client's object, which an offline start
    // never activates: a press then says so rather than doing nothing.
    static bool AdapterPresent(string button)
    {
        if (BackendAdapter.Instance != null)
            return true;
        Debug.Log(NoAdapterLine(button));
        return false;
    }

    public static string NoAdapterLine(string button)
    {
        return "Backend test: " + button + ": no backend adapter (the cloud client has not started)";
    }

    static Rect Row(float y)
    {
        return new Rect(20, y, 300, 50);
    }

    public IEnumerator SeedLeaderboard()
    {
        var generator = new FakePlayerGenerator();
        for (int i = 0; i < SeedCount; ++i)
        {
            FakePlayer player = generator.Generate();
            if (BackendAdapter.Instance != null)
                BackendAdapter.Instance.SubmitScore(TestLeaderboard, player.id, player.name, player.isFacebookUser,
                                                    player.score);
            yield return Wait(SeedInterval);
        }
    }

    void OnLeaderboard(List<LeaderboardItem> items)
    {
        Debug.Log("Backend test: leaderboard received");
        if (BackendAdapter.Instance != null)
            BackendAdapter.Instance.lastLeaderboard = items;
    }

    void OnServerTime(DateTime time)
    {
        Debug.Log("Backend test: server time " + time.ToString("yyyy-MM-dd HH:mm:ss", CultureInfo.InvariantCulture));
    }

    void OnRank(RankingItem rank)
    {
        Debug.Log("Backend test: rank " + (rank != null ? rank.rank : 0));
    }
}
