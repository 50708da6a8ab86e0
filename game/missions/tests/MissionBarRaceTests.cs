using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race's mission bar over a real general mission manager: it takes
    // the group's missions when it wakes, and each change the mission logic
    // announces refills it.
    [TestFixture]
    public class MissionBarRaceTests : MissionTest
    {
        const string Table = @"{
            'statistics': [ 'coins' ],
            'groups': [ { 'id': 'g1', 'kind': 'Story', 'missions': [
                { 'id': 'one', 'stat': 'coins', 'target': 1 },
                { 'id': 'two', 'stat': 'coins', 'target': 2 },
                { 'id': 'four', 'stat': 'coins', 'target': 4 } ] } ]
        }";

        GeneralMissionManager manager;

        void StartGroup()
        {
            Load(Table);
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager = Manager<GeneralMissionManager>();
            manager.StartGroup("g1", "rider_a");
        }

        // Woken only now, as the level wakes it once the missions are in.
        MissionProgressBar Bar(int segmentCount)
        {
            GameObject root = objects.Make("bar");
            root.SetActive(false);
            var bar = root.AddComponent<MissionProgressBar>();
            bar.statGroup = objects.Make("stats");
            bar.statGroup.SetActive(false);
            for (int i = 0; i < segmentCount; ++i)
            {
                var segment = new MissionBarSegment();
                segment.bar = objects.Make("fill" + i).AddComponent<SlicedSprite>();
                segment.bar.transform.position = new Vector3(10f * i, 0f, 0f);
                segment.endMarker = objects.Make("end" + i).transform;
                segment.endMarker.transform.position = new Vector3(10f * i + 8f, 0f, 0f);
                segment.targetLabel = objects.Make("label" + i).AddComponent<LocalizedTextMesh>();
                segment.reachedMarker = objects.Make("reached" + i);
                segment.reachedMarker.SetActive(false);
                bar.segments.Add(segment);
            }
            root.SetActive(true);
            return bar;
        }

        static float[] Fills(MissionProgressBar bar)
        {
            var fills = new float[bar.segments.Count];
            for (int i = 0; i < fills.Length; ++i)
                fills[i] = bar.segments[i].targetFill;
            return fills;
        }

        [Test]
        public void TheBarTakesTheGroupsMissionsAndFillsWithEachAnnouncedChange()
        {
            StartGroup();
            MissionProgressBar bar = Bar(3);
            Assert.IsTrue(bar.missionsMatched);
            Assert.IsTrue(bar.statGroup.activeSelf, "statistic missions show their group");
            Assert.AreEqual("coins", bar.statKey);
            Assert.AreEqual("1 2 4", string.Join(" ", new[] { bar.segments[0].targetLabel.Key, bar.segments[1].targetLabel.Key,
                                                          bar.segments[2].targetLabel.Key }));
            CollectionAssert.AreEqual(new[] { 0f, -1f, -1f }, Fills(bar));

            Stat("coins", 1f, string.Empty);
            CollectionAssert.AreEqual(new[] { 1f, 0f, -0.5f }, Fills(bar));
            Stat("coins", 2f, string.Empty);
            CollectionAssert.AreEqual(new[] { 1f, 1f, 0.5f }, Fills(bar));
            Stat("coins", 1f, string.Empty);
            CollectionAssert.AreEqual(new[] { 1f, 1f, 1f }, Fills(bar));
            foreach (MissionBarSegment segment in bar.segments)
            {
                Assert.IsTrue(segment.reachedMarker.activeSelf, "the last change that completes a mission marks it reached");
                Assert.IsFalse(segment.targetLabel.gameObject.activeSelf);
            }
        }

        [Test]
        public void ABarWokenBeforeTheMissionsAreEnteredStaysHiddenAndUnchanged()
        {
            Load(Table);
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager = Manager<GeneralMissionManager>();
            MissionProgressBar bar = Bar(3);
            manager.StartGroup("g1", "rider_a");
            Stat("coins", 2f, string.Empty);
            Assert.IsFalse(bar.missionsMatched);
            Assert.IsFalse(bar.statGroup.activeSelf);
            CollectionAssert.AreEqual(new[] { 0f, 0f, 0f }, Fills(bar));
        }

        [Test]
        public void AMissionCompletedWhileTheBarIsHiddenShowsReachedWhenItShowsAgain()
        {
            StartGroup();
            MissionProgressBar bar = Bar(3);
            bar.gameObject.SetActive(false);
            Stat("coins", 1f, string.Empty);
            bar.gameObject.SetActive(true);
            Assert.IsTrue(bar.segments[0].revealed);
            Assert.IsTrue(bar.segments[0].reachedMarker.activeSelf, "the hidden bar shows where the reveal ends");
            Assert.IsFalse(bar.segments[0].targetLabel.gameObject.activeSelf);
            Assert.IsFalse(bar.segments[1].reachedMarker.activeSelf);
        }

        [Test]
        public void FewerMissionsThanSegmentsLeaveTheBarUnmatched()
        {
            StartGroup();
            MissionProgressBar bar = Bar(4);
            Assert.IsFalse(bar.missionsMatched);
            Stat("coins", 1f, string.Empty);
            CollectionAssert.AreEqual(new[] { 0f, 0f, 0f, 0f }, Fills(bar));
        }
    }
}
