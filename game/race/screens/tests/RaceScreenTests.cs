using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race screen's fades of the race's start and its hold on the race
    // session's screen slot.
    [TestFixture]
    public class RaceScreenTests : RaceTest
    {
        RaceScreen screen;
        EventLog log;
        int doneCalls;

        [SetUp]
        public void Begin()
        {
            log = new EventLog(RaceSession.FadeFinishedEvent);
            doneCalls = 0;
            screen = RaceFixture.Make("race screen").AddComponent<RaceScreen>();
            screen.fadeSprite = RaceFixture.Make("fade").AddComponent<ToolkitSprite>();
            screen.fadeSprite.gameObject.SetActive(false);
        }

        [TearDown]
        public void End()
        {
            RaceSession.ShowScreen = null;
        }

        // A zero-length intro covers the race in its first step.
        [Test]
        public void AnIntroOfNoLengthCoversAtOnceAndSaysSo()
        {
            screen.PlayIntro(0f, () => ++doneCalls);
            Frames.Run(2);
            Assert.IsTrue(screen.fadeSprite.gameObject.activeSelf);
            Assert.AreEqual(1f, screen.fadeSprite.Color.a);
            Assert.IsFalse(screen.fading);
            Assert.AreEqual(1, log.Count(RaceSession.FadeFinishedEvent));
            Assert.AreEqual(1, doneCalls);
        }

        // The follow uncovers over its duration and takes the sprite away.
        [Test]
        public void TheFollowUncoversOverItsDurationAndHidesTheSprite()
        {
            screen.StartCoroutine(screen.FollowRoutine(0f, 0.5f, () => ++doneCalls));
            Frames.Run(5);
            Assert.IsTrue(screen.fading);
            Assert.That(screen.fadeSprite.Color.a, Is.InRange(0.01f, 0.99f));
            Frames.Run(60);
            Assert.IsFalse(screen.fading);
            Assert.AreEqual(0f, screen.fadeSprite.Color.a);
            Assert.IsFalse(screen.fadeSprite.gameObject.activeSelf);
            Assert.AreEqual(1, log.Count(RaceSession.FadeFinishedEvent));
            Assert.AreEqual(1, doneCalls);
        }

        // Without its sprite a fade says so once and still calls back.
        [Test]
        public void AFadeWithoutItsSpriteIsNamedAndStillCallsBack()
        {
            Object.DestroyImmediate(screen.fadeSprite.gameObject);
            screen.fadeSprite = null;
            screen.PlayIntro(1f, () => ++doneCalls);
            Frames.Run(2);
            Assert.AreEqual(1, doneCalls);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "RaceScreen: no fade sprite"));
        }

        // The screen holds the session's slot while it lives, and a screen
        // other than the results is named.
        [Test]
        public void TheScreenHoldsTheSessionsSlotWhileItLives()
        {
            Frames.Run(1);
            Assert.IsNotNull(RaceSession.ShowScreen);
            RaceSession.ShowScreen(7, null);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "RaceScreen: no screen 7 in the race"));
            Object.DestroyImmediate(screen.gameObject);
            Assert.IsNull(RaceSession.ShowScreen);
        }

        // From the race's start the ability buttons' labels show the player's
        // charges, whoever gains or spends one: the gauge spends the same
        // charges, and a full button without one refuses its tap.
        [Test]
        public void TheAbilityButtonsLabelsFollowThePlayersChargesFromTheRaceStart()
        {
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            RaceSession.PlayerObject = player.gameObject;
            var button = RaceFixture.Make("button").AddComponent<AbilityButtonMeter>();
            button.chargesLabel = RaceFixture.Make("charges").AddComponent<LocalizedTextMesh>();
            button.chargesLabel.key = "label as loaded";
            Frames.Run(1);
            player.abilityCharges = 2;
            Frames.Run(1);
            Assert.AreEqual("label as loaded", button.chargesLabel.key, "no count before the race starts");
            EventBus.Broadcast(RaceSession.RaceStarted);
            Assert.AreEqual("2", button.chargesLabel.key);
            foreach (int charges in new[] { 1, 0, 3, 12 })
            {
                player.abilityCharges = charges;
                Frames.Run(1);
                Assert.AreEqual(charges.ToString(System.Globalization.CultureInfo.InvariantCulture),
                                button.chargesLabel.key);
            }
            RaceSession.PlayerObject = null;
        }
    }
}
