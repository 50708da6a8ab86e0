using Newtonsoft.Json;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class StoryAndBarTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        VisualStoryMissionProgress Story(int nodeCount, int labelCount)
        {
            GameObject root = objects.Make("story");
            root.SetActive(false);
            var story = root.AddComponent<VisualStoryMissionProgress>();
            story.nodes = new StoryNodeView[nodeCount];
            for (int i = 0; i < nodeCount; ++i)
            {
                GameObject node = objects.Make("node" + i);
                node.transform.parent = root.transform;
                node.transform.localPosition = new Vector3(i == 0 ? 2f : i, 1f, 0f);
                story.nodes[i] = node.AddComponent<StoryNodeView>();
                story.nodes[i].lockedObject = objects.Make("locked");
                story.nodes[i].nextObject = objects.Make("next");
                story.nodes[i].reachedObject = objects.Make("reached");
            }
            story.thresholdLabels = new TextLabel[labelCount];
            for (int i = 0; i < labelCount; ++i)
                story.thresholdLabels[i] = objects.Make("label" + i).AddComponent<TextLabel>();
            story.progressBar = objects.Make("bar").AddComponent<ProgressBar>();
            story.pointsLabel = objects.Make("points").AddComponent<TextLabel>();
            story.markerEndX = 12f;
            root.SetActive(true);
            return story;
        }

        static void LoadSteps(params int[] objectivePoints)
        {
            var steps = new List<object>();
            for (int i = 0; i < objectivePoints.Length; ++i)
                steps.Add(new Dictionary<string, object> { { "id", "step" + i }, { "type", "keyed" }, { "objectivePoints", objectivePoints[i] } });
            ContentCatalog.ResetInstance();
            ContentCatalog.Instance.LoadFromText(JsonConvert.SerializeObject(new Dictionary<string, object> {
                { "group", new[] { new Dictionary<string, string> { { "id", "steps" } } } },
                { "definitions", new Dictionary<string, object> { { GameCardServices.ProgressListKey, steps } } },
            }), false);
        }

        [Test]
        public void TheMissionListShowsItsPointsAgainstTheProgressSteps()
        {
            try
            {
                LoadSteps(1, 3, 6);
                var list = objects.Make("list").AddComponent<MissionCardList>();
                list.storyPath = Story(3, 3);
                list.ShowStoryPath(3);
                CollectionAssert.AreEqual(new[] { StoryNodeState.Reached, StoryNodeState.Reached, StoryNodeState.Next },
                                          System.Array.ConvertAll(list.storyPath.nodes, Shown));
                CollectionAssert.AreEqual(new[] { "1", "3", "6" }, System.Array.ConvertAll(list.storyPath.thresholdLabels, l => l.Text));
                Assert.AreEqual("3", list.storyPath.pointsLabel.Text);
                Assert.AreEqual(0.5f, list.storyPath.progressBar.Value, 1e-6f, "against the last step");

                // Fewer steps than nodes: named once, the path hidden, the list goes on.
                LoadSteps(1, 3);
                list.ShowStoryPath(3);
                list.ShowStoryPath(3);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "the story path has 3 nodes and the catalogue's \"progress_steps\" list 2 steps"));
                Assert.IsFalse(list.storyPath.gameObject.activeSelf);

                // A last step of no points: named, the marker never divided by it.
                LoadSteps(1, 3, 0);
                var second = objects.Make("second list").AddComponent<MissionCardList>();
                second.storyPath = Story(3, 3);
                second.ShowStoryPath(3);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "list 3 steps, the last of 0 points"));
                Assert.IsFalse(second.storyPath.gameObject.activeSelf);
            }
            finally
            {
                ContentCatalog.ResetInstance();
            }
        }

        [Test]
        public void APathLedByItsMarkerGivesTheStepsToTheNodesAfterIt()
        {
            try
            {
                LoadSteps(1, 3, 6);
                var list = objects.Make("list").AddComponent<MissionCardList>();
                list.storyMarkerFirst = true;
                list.storyPath = Story(4, 4);
                // points, node states after the marker, marker x (2 at none, 12 at the last step)
                var cases = new[]
                {
                    new { points = 0, states = new[] { StoryNodeState.Next, StoryNodeState.Locked, StoryNodeState.Locked }, x = 2f },
                    new { points = 3, states = new[] { StoryNodeState.Reached, StoryNodeState.Reached, StoryNodeState.Next }, x = 7f },
                    new { points = 6, states = new[] { StoryNodeState.Reached, StoryNodeState.Reached, StoryNodeState.Reached }, x = 12f },
                };
                foreach (var c in cases)
                {
                    list.ShowStoryPath(c.points);
                    Assert.IsTrue(list.storyPath.gameObject.activeSelf, "four nodes on three steps");
                    CollectionAssert.AreEqual(new[] { "0", "1", "3", "6" }, System.Array.ConvertAll(list.storyPath.thresholdLabels, l => l.Text));
                    Assert.AreEqual(StoryNodeState.Reached, Shown(list.storyPath.nodes[0]), "the marker stands on its step of none");
                    CollectionAssert.AreEqual(c.states, new[] { Shown(list.storyPath.nodes[1]), Shown(list.storyPath.nodes[2]),
                                                                Shown(list.storyPath.nodes[3]) }, c.points + " points");
                    Assert.AreEqual(c.x, list.storyPath.nodes[0].transform.localPosition.x, 1e-4f, c.points + " points");
                    Assert.AreEqual(c.points.ToString(), list.storyPath.pointsLabel.Text);
                }

                // Five nodes on three steps are one too many even so.
                var longer = objects.Make("longer list").AddComponent<MissionCardList>();
                longer.storyMarkerFirst = true;
                longer.storyPath = Story(5, 5);
                longer.ShowStoryPath(1);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "the story path has 5 nodes"));
                Assert.IsFalse(longer.storyPath.gameObject.activeSelf);
            }
            finally
            {
                ContentCatalog.ResetInstance();
            }
        }

        static StoryNodeState Shown(StoryNodeView node)
        {
            if (node.reachedObject.activeSelf)
                return StoryNodeState.Reached;
            return node.nextObject.activeSelf ? StoryNodeState.Next : StoryNodeState.Locked;
        }

        static VisualStoryMissionProgress.NodeProgress P(int current, int required)
        {
            return new VisualStoryMissionProgress.NodeProgress(current, required);
        }

        [Test]
        public void StoryNodesFollowTheChainAndTheMarkerTheLastNode()
        {
            VisualStoryMissionProgress story = Story(4, 4);
            Assert.AreEqual(2f, story.markerStartX);
            story.SetProgress(new[] { P(5, 3), P(5, 5), P(5, 8), P(5, 10) });
            var labels = new List<string>();
            var states = new List<StoryNodeState>();
            for (int i = 0; i < 4; ++i)
            {
                labels.Add(story.thresholdLabels[i].Text);
                states.Add(Shown(story.nodes[i]));
            }
            CollectionAssert.AreEqual(new[] { "3", "5", "8", "10" }, labels);
            CollectionAssert.AreEqual(new[] { StoryNodeState.Reached, StoryNodeState.Reached, StoryNodeState.Next, StoryNodeState.Locked }, states);
            Assert.AreEqual(story.reachedColor, story.thresholdLabels[1].Color);
            Assert.AreEqual(story.unreachedColor, story.thresholdLabels[2].Color);
            Assert.AreEqual(0.5f, story.progressBar.Value, 1e-5f);
            Assert.AreEqual(7f, story.nodes[0].transform.localPosition.x, 1e-4f, "halfway from 2 to 12");
            Assert.AreEqual(1f, story.nodes[0].transform.localPosition.y, 1e-4f);
            Assert.AreEqual("5", story.pointsLabel.Text);

            story.SetProgress(new[] { P(12, 3), P(12, 5), P(12, 8), P(12, 10) });
            Assert.AreEqual(1f, story.progressBar.Value, 1e-5f);
            Assert.AreEqual(2f + 10f * 1.2f, story.nodes[0].transform.localPosition.x, 1e-4f, "past the end at 1.2");
        }

        [Test]
        public void AReachedNodeAfterAGapKeepsTheUnreachedColourAndAMissingLabelIsWarned()
        {
            VisualStoryMissionProgress story = Story(2, 1);
            story.SetProgress(new[] { P(2, 3), P(9, 5) });
            Assert.AreEqual(StoryNodeState.Next, Shown(story.nodes[0]));
            Assert.AreEqual(StoryNodeState.Reached, Shown(story.nodes[1]));
            Assert.AreEqual(1, FoundationFixture.Logged(2, "2 nodes and 1 labels"));
        }

        static object[] SegmentCases
        {
            get
            {
                return new object[]
                {
                    // total, previous target, target, fill
                    new object[] { 4f, 0f, 10f, 0.4f },
                    new object[] { 4f, 10f, 10f, 1f },
                    new object[] { 10f, 10f, 10f, 1f },
                    new object[] { 12f, 10f, 20f, 0.2f },
                    new object[] { 4f, 10f, 20f, -0.6f },
                };
            }
        }

        [TestCaseSource("SegmentCases")]
        public void MissionBarSegmentsFillBetweenTheirThresholds(float total, float previous, float target, float fill)
        {
            Assert.AreEqual(fill, MissionProgressBar.SegmentFill(total, previous, target), 1e-5f);
        }

        MultiplierProgressBar Multiplier()
        {
            var bar = objects.Make("multiplier").AddComponent<MultiplierProgressBar>();
            bar.progressBar = objects.Make("bar").AddComponent<ProgressBar>();
            bar.percentLabel = objects.Make("percent").AddComponent<TextLabel>();
            Frames.Run(1);
            return bar;
        }

        // Bar values frame by frame until the bar is idle and the queue empty.
        static List<float> Watch(MultiplierProgressBar bar, List<string> texts)
        {
            var values = new List<float>();
            for (int i = 0; i < 200 && (bar.busy || bar.pendingChanges.Count > 0 || i == 0); ++i)
            {
                Frames.Run(1);
                values.Add(bar.progressBar.Value);
                texts.Add(bar.percentLabel.Text);
            }
            return values;
        }

        [Test]
        public void AMultiplierChangeFillsFromTheOldToTheNewShareOfTheLevel()
        {
            MultiplierProgressBar bar = Multiplier();
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 30, 80);
            Assert.AreEqual(0.3f, bar.progressBar.Value, 0.041f, "from 0.3, at most one frame's step on");
            float started = Time.time;
            Frames.RunUntil(() => !bar.busy);
            Assert.AreEqual(0.25f, Time.time - started, 0.05f);
            Assert.AreEqual(0.8f, bar.progressBar.Value, 0.02f);
            StringAssert.StartsWith("8", bar.percentLabel.Text);
        }

        [Test]
        public void AChangeAcrossALevelWrapsAndChangesInOneFrameRunInTurn()
        {
            MultiplierProgressBar bar = Multiplier();
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 80, 130);
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 130, 150);
            Assert.AreEqual(1, bar.pendingChanges.Count, "the second waits");
            var texts = new List<string>();
            List<float> values = Watch(bar, texts);
            int top = values.FindIndex(v => v >= 1f);
            Assert.GreaterOrEqual(top, 0, "fills to a full bar");
            int wrapped = values.FindIndex(top, v => v < 0.2f);
            Assert.Greater(wrapped, top, "then starts again from 0");
            Assert.AreEqual(0.5f, values[values.Count - 1], 0.02f, "the second change ends at 150");
            for (int i = wrapped + 1; i < values.Count; ++i)
                Assert.GreaterOrEqual(values[i] + 1e-4f, values[i - 1], "no jump back once wrapped");
        }

        [Test]
        public void AZeroDurationFillSetsTheStartOnceAndFinishesAtOnce()
        {
            MultiplierProgressBar bar = Multiplier();
            bar.fillDuration = 0f;
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 30, 60);
            Assert.IsFalse(bar.busy, "done within the step that started it");
            Assert.AreEqual(0.3f, bar.progressBar.Value, 1e-5f);
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 60, 70);
            Assert.IsFalse(bar.busy);
            Assert.AreEqual(0, bar.pendingChanges.Count, "the next change is not held up");
            Assert.AreEqual(0.6f, bar.progressBar.Value, 1e-5f);
        }

        [Test]
        public void AChangeLandingOnALevelFillsToFull()
        {
            MultiplierProgressBar bar = Multiplier();
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 80, 200);
            Frames.RunUntil(() => !bar.busy);
            Assert.GreaterOrEqual(bar.progressBar.Value, 0.99f);
            EventBus.Broadcast(PlayerSaveData.ProgressPointsEvent, 0, 0);
            Frames.RunUntil(() => !bar.busy);
            Assert.AreEqual(0f, bar.progressBar.Value, 1e-4f);
        }
    }
}
