using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The racer's contacts through the scene's tag trigger router.
    [TestFixture]
    public class RacerContactRouterTests : RaceTest
    {
        // The project's tags the timer contact compares with.
        static readonly string[] TimerTags =
        {
            RacerController.TimerContactTag, RacerController.TimerTagA, RacerController.TimerTagB,
        };

        [Test]
        public void TheRacersPhasesBecomeTheRoutersKinds()
        {
            int[,] cases =
            {
                { RacerController.ContactEnter, TagTriggerRouter.Enter },
                { RacerController.ContactExit, TagTriggerRouter.Exit },
                { RacerController.ContactStay, TagTriggerRouter.Stay },
                { RacerController.ContactEnter | RacerController.ContactExit, TagTriggerRouter.Enter | TagTriggerRouter.Exit },
                { 0, 0 },
            };
            for (int i = 0; i < cases.GetLength(0); ++i)
                Assert.AreEqual(cases[i, 1], RacerContactRouter.RouterKinds(cases[i, 0]), "phases " + cases[i, 0]);
        }

        [Test]
        public void ACoinTouchedOnceIsCreditedOnceToThePlayerAndItsSave()
        {
            for (int i = 0; i < TimerTags.Length; ++i)
                TagProbe.TagDefine(20010 + i, TimerTags[i]);
            GameObject go = RaceFixture.Make("player");
            go.tag = RacerTags.PlayerTag;
            var router = go.AddComponent<RacerContactRouter>();
            go.AddComponent<TestLaneFollower>();
            go.AddComponent<RacerLoadout>();
            go.AddComponent<RacerController>();
            GameObject coin = RaceFixture.Make("coin");
            coin.tag = RacerController.TimerContactTag;
            Collider touched = coin.AddComponent<SphereCollider>();
            int saved = SaveManager.Data.counterA;

            router.OnTriggerEnter(touched);
            router.OnTriggerStay(touched);
            router.OnTriggerExit(touched);
            Assert.AreEqual(1, RaceState.coinsCollected, "only the entry counts");
            Assert.AreEqual(saved + 1, SaveManager.Data.counterA);

            router.OnTriggerEnter(touched);
            Assert.AreEqual(1, RaceState.coinsCollected, "the router drops a repeated entry of an unmoved coin");
        }
    }
}
