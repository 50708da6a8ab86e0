using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race session as the missions read it.
    public sealed class TestMissionRace : IMissionRaceSession
    {
        public float totalTime;
        public string playModeId = "mode_a";
        public string racerId = "rider_a";
        public int missionCounter;
        public bool racing;

        public float TotalTime { get { return totalTime; } }
        public string PlayModeId { get { return playModeId; } }
        public string PlayerRacerId { get { return racerId; } }
        public bool Racing { get { return racing; } }

        public void IncrementMissionCounter()
        {
            ++missionCounter;
        }
    }

    // The content catalogue: entries with a flag, a value and a kind.
    public sealed class TestMissionContent : IMissionContent
    {
        public readonly Dictionary<string, bool> flags = new Dictionary<string, bool>();
        public int value;
        public int kind;
        public readonly List<string> granted = new List<string>();

        public bool? GetEntryFlag(string entryId)
        {
            bool flag;
            return entryId != null && flags.TryGetValue(entryId, out flag) ? flag : (bool?)null;
        }

        public int GetEntryValue(string entryId)
        {
            return value;
        }

        public int GetEntryKind(string entryId)
        {
            return kind;
        }

        public void GrantContentRewards(string entryId)
        {
            granted.Add(entryId);
        }
    }

    public sealed class TestAchievementReporter : IAchievementReporter
    {
        public bool authenticated = true;
        public readonly List<KeyValuePair<string, double>> reports = new List<KeyValuePair<string, double>>();
        public readonly List<bool> banners = new List<bool>();

        public bool IsAuthenticated { get { return authenticated; } }

        public void ShowCompletionBanner(bool show)
        {
            banners.Add(show);
        }

        public void ReportAchievementProgress(string id, double percent)
        {
            reports.Add(new KeyValuePair<string, double>(id, percent));
        }
    }

    // Missions over a table the test writes: the tracker loaded from it, the
    // managers made on demand and initialised at once.
    public abstract class MissionTest
    {
        protected readonly TestObjects objects = new TestObjects();
        protected PlayerProgressTracker tracker;

        [SetUp]
        public void BeginMissions()
        {
            RaceFixture.Reset();
            MissionServices.Clear();
            PriceCatalogue.Reset();
            GeneralMissionManager.ClearPendingRewards();
            AchievementManager.ClearPendingRewards();
            MissionSetManager.ClearPendingRewards();
            LogProbe.LogStart();
        }

        [TearDown]
        public void EndMissions()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            MissionServices.Clear();
            RaceFixture.TearDown();
            FoundationServices.Ranks = null;
        }

        // Single quotes stand for double quotes.
        protected PlayerProgressTracker Load(string table)
        {
            if (table != null)
                GameUtility.SetPrefString(PlayerProgressTracker.TableKey, table.Replace('\'', '"'));
            tracker = objects.Make("tracker").AddComponent<PlayerProgressTracker>();
            tracker.Initialise();
            return tracker;
        }

        protected T Manager<T>() where T : MissionManager<T>
        {
            T manager = objects.Make(typeof(T).Name).AddComponent<T>();
            manager.Initialise();
            return manager;
        }

        // A statistic change as the tracker announces it.
        protected static void Stat(string key, float amount, string qualifier)
        {
            EventBus.Broadcast(MissionEvents.StatChanged, key, amount, qualifier);
        }

        protected static object[] Args(EventPayload payload)
        {
            var arguments = new object[payload.Count];
            for (int i = 0; i < payload.Count; ++i)
                arguments[i] = payload.Get<object>(i);
            return arguments;
        }

        protected static PlayerSaveData Data
        {
            get { return SaveManager.Data; }
        }

        protected static GameObject Racer(TestObjects objects, string tag)
        {
            GameObject racer = objects.Make("racer");
            racer.tag = tag;
            return racer;
        }
    }
}
