using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class FriendMarkerTests
    {
        GameObject root;
        GameObject scoresHost;
        FriendMarker marker;
        string scoreShown;
        int passed;
        float distance;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            passed = 0;
            distance = 0f;
            EventBus.AddListener(FriendMarker.FriendPassedEvent, this, p => ++passed);
            FriendMarker.RaceMode = () => 1;
            FriendMarker.SocialLoggedIn = () => true;
            FriendMarker.PlayerDistance = () => distance;
            scoresHost = new GameObject("scores");
            FriendScores scores = scoresHost.AddComponent<FriendScores>();
            scores.SetEntries(new List<SocialPlayer>
            {
                new SocialPlayer { Id = "a", Score = 100 }, new SocialPlayer { Id = "b", Score = 300 },
                new SocialPlayer { Id = "c", Score = 200 },
            });
            root = new GameObject("marker");
            root.SetActive(false);
            marker = root.AddComponent<FriendMarker>();
            marker.nextSign = Part("next", Vector3.zero);
            marker.passedSign = Part("passed", Vector3.zero);
            marker.anchor = Part("anchor", new Vector3(0f, 5f, 0f));
            marker.scoreLabel = Part("label", Vector3.zero).gameObject.AddComponent<TextLabel>();
            // What a text mesh beside the label would show.
            marker.scoreLabel.changed = label => scoreShown = label.text;
        }

        Transform Part(string name, Vector3 position)
        {
            var go = new GameObject(name);
            go.transform.parent = root.transform;
            go.transform.position = position;
            return go.transform;
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(root);
            Object.Destroy(scoresHost);
            Frames.Run(1);
            FriendMarker.RaceMode = () => null;
            FriendMarker.SocialLoggedIn = () => false;
            EventBus.Clear();
        }

        // (race mode, logged in, shown)
        [TestCase(1, true, true)]
        [TestCase(8, true, true)]
        [TestCase(2, true, false)]
        [TestCase(1, false, false)]
        public void MarkersShowOnlyInTheirModesWithASocialLogIn(int mode, bool loggedIn, bool shown)
        {
            FriendMarker.RaceMode = () => mode;
            FriendMarker.SocialLoggedIn = () => loggedIn;
            root.SetActive(true);
            Frames.Run(3);
            Assert.AreEqual(shown, marker.nextSign.gameObject.activeSelf);
            Assert.AreEqual(shown ? "300m" : string.Empty, marker.scoreLabel.text);
            if (shown)
                Assert.AreEqual("300m", scoreShown, "the label shows it");
        }

        // The distance is grouped as the player's language writes it.
        [TestCase("en", "1,045m")]
        [TestCase("de", "1.045m")]
        public void TheNextFriendsDistanceFollowsThePlayersLanguage(string language, string shown)
        {
            GameUtility.SetPrefString("strings_" + language, "{\"x\": \"X\"}");
            LocalizationStringTable.Instance.LoadLanguage(language);
            try
            {
                scoresHost.GetComponent<FriendScores>().SetEntries(new List<SocialPlayer>
                {
                    new SocialPlayer { Id = "a", Score = 1045 },
                });
                root.SetActive(true);
                Frames.Run(3);
                Assert.AreEqual(shown, marker.scoreLabel.text);
            }
            finally
            {
                GameUtility.SetPrefString("strings_en", "{\"x\": \"X\"}");
                LocalizationStringTable.Instance.LoadLanguage("en");
            }
        }

        [Test]
        public void OneFriendIsPassedPerFrameAndTheSignGlidesToTheAnchorInASecond()
        {
            root.SetActive(true);
            Frames.Run(2);
            Assert.AreEqual("300m", marker.scoreLabel.text, "the highest score comes first");
            distance = 1000f;
            Frames.Run(1);
            Assert.AreEqual(1, passed);
            Frames.Run(1);
            Assert.AreEqual(2, passed);
            Frames.Run(1);
            Assert.AreEqual(3, passed);
            Assert.IsFalse(marker.nextSign.gameObject.activeSelf, "nobody left ahead");
            Assert.IsTrue(marker.animating);
            Frames.Run(45);
            Assert.IsTrue(marker.animating);
            Assert.IsTrue(Frames.RunUntil(() => !marker.animating, 10));
            Assert.AreEqual(new Vector3(0f, 5f, 0f), marker.passedSign.transform.position);
            Assert.IsFalse(marker.passedSign.gameObject.activeSelf);
        }
    }
}
