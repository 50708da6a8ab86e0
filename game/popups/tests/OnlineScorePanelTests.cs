using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The online scores: asked for half a second after the panel opens;
    // the content on an answer, a status with its key in its place without
    // a network or on the backend's failure.
    [TestFixture]
    public class OnlineScorePanelTests : PopupTest
    {
        OnlineScorePanel panel;
        LocalizedImage nested;
        Action<List<LeaderboardItem>> answer;
        Action fail;
        int asked;
        Func<bool> savedReachable;

        [SetUp]
        public void Begin()
        {
            savedReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            panel = PopupKit.Part<OnlineScorePanel>(objects, "scores");
            panel.contentObject = objects.Make("content");
            panel.statusObject = objects.Make("status");
            GameObject image = objects.Make("image");
            image.transform.parent = panel.statusObject.transform;
            image.SetActive(false);
            nested = image.AddComponent<LocalizedImage>();
            asked = 0;
            panel.request = (success, failure) => { asked++; answer = success; fail = failure; };
        }

        [TearDown]
        public void End()
        {
            GameUtility.NetworkReachable = savedReachable;
        }

        void Open()
        {
            panel.SetArguments(PopupKit.Args());
        }

        void PastTheDelay()
        {
            Frames.Run((int)(OnlineScorePanel.RequestDelay / Frames.Step) - 2);
            Assert.AreEqual(0, asked, "not yet asked");
            Frames.Run(4);
        }

        [Test]
        public void TheScoresAreAskedForAfterTheDelayAndShowTheContent()
        {
            Open();
            PastTheDelay();
            Assert.AreEqual(1, asked);
            answer(new List<LeaderboardItem> { new LeaderboardItem(), new LeaderboardItem() });
            Assert.AreEqual(2, panel.scores.Count);
            Assert.IsTrue(panel.contentObject.activeSelf);
            Assert.IsFalse(panel.statusObject.activeSelf);
        }

        static object[] Statuses
        {
            get
            {
                return new object[]
                {
                    new object[] { false, OnlineScorePanel.NoNetworkKey, 0 },
                    new object[] { true, OnlineScorePanel.FailedKey, 1 },
                };
            }
        }

        [TestCaseSource("Statuses")]
        public void WithoutANetworkOrOnAFailureTheStatusTakesTheContentsPlace(bool reachable, string key, int requests)
        {
            GameUtility.NetworkReachable = () => reachable;
            Open();
            PastTheDelay();
            if (fail != null)
                fail();
            Assert.AreEqual(requests, asked);
            Assert.IsFalse(panel.contentObject.activeSelf);
            Assert.IsTrue(panel.statusObject.activeSelf);
            Assert.AreEqual(key, nested.key, "even an image hidden under the status");
        }

        [Test]
        public void AnAnswerAfterThePanelClosedChangesNothing()
        {
            Open();
            PastTheDelay();
            GameObject content = panel.contentObject;
            content.SetActive(false);
            OrvexEngine.Object.DestroyImmediate(panel.gameObject);
            answer(new List<LeaderboardItem>());
            fail();
            Assert.IsFalse(content.activeSelf);
        }
    }
}
