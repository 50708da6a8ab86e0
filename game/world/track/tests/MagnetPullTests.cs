using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A racer's magnet touching a coin sends the coin flying to the racer:
    // the magnet names its target as a component, the coin follows it.
    [TestFixture]
    public class MagnetPullTests : RaceTest
    {
        const string CoinTag = "TimerContact";
        GameObject racer;
        MagnetEffect magnet;

        [SetUp]
        public void Begin()
        {
            TagProbe.TagDefine(20010, CoinTag);
            racer = RaceFixture.Make("racer");
            racer.transform.position = new Vector3(0f, 0f, 20f);
            GameObject magnetObject = RaceFixture.Make("magnet");
            magnetObject.transform.parent = racer.transform;
            magnet = magnetObject.AddComponent<MagnetEffect>();
            magnet.owner = racer;
            magnet.attractTag = CoinTag;
            magnet.target = racer.transform;
        }

        Collider MakeCoin(string tag, Vector3 position)
        {
            GameObject coin = RaceFixture.Make("coin");
            coin.tag = tag;
            coin.transform.position = position;
            coin.AddComponent<AttractedCollectible>();
            return coin.AddComponent<SphereCollider>();
        }

        [Test]
        public void ACoinTheMagnetTouchesReachesTheRacerHalfASecondLater()
        {
            Collider coin = MakeCoin(CoinTag, new Vector3(3f, 0f, 18f));
            Frames.Run(1);
            magnet.OnTriggerEnter(coin);
            Frames.Run(10);
            Vector3 halfway = coin.transform.position;
            Assert.Greater(halfway.z, 18f, "on its way");
            Assert.Less(halfway.x, 3f, "on its way");
            Frames.Run(25);
            Assert.AreEqual(racer.transform.position, coin.transform.position);
            racer.transform.position = new Vector3(0f, 0f, 30f);
            Frames.Run(1);
            Assert.AreEqual(racer.transform.position, coin.transform.position, "it stays with the racer");
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "the component target is read without complaint");
        }

        [Test]
        public void AnObjectWithoutTheCoinsTagIsLeftWhereItIs()
        {
            Collider other = MakeCoin("Untagged", new Vector3(3f, 0f, 18f));
            Frames.Run(1);
            magnet.OnTriggerEnter(other);
            Frames.Run(40);
            Assert.AreEqual(new Vector3(3f, 0f, 18f), other.transform.position);
        }

        [Test]
        public void AGameObjectTargetIsTakenAsItsTransform()
        {
            Collider coin = MakeCoin(CoinTag, new Vector3(3f, 0f, 18f));
            Frames.Run(1);
            EventBus.Broadcast(AttractedCollectible.AttractEvent, coin.gameObject, racer);
            Frames.Run(35);
            Assert.AreEqual(racer.transform.position, coin.transform.position);
        }

        [Test]
        public void ACoinSwitchedOffAndOnAgainForgetsItsTarget()
        {
            Collider coin = MakeCoin(CoinTag, new Vector3(3f, 0f, 18f));
            Frames.Run(1);
            magnet.OnTriggerEnter(coin);
            Frames.Run(35);
            // Back to the pool (where the magnet's call can still reach it)
            // and laid again somewhere else.
            coin.gameObject.SetActive(false);
            EventBus.Broadcast(AttractedCollectible.AttractEvent, coin.gameObject, racer.transform);
            coin.transform.position = new Vector3(-3f, 0f, 60f);
            coin.gameObject.SetActive(true);
            Frames.Run(5);
            Assert.AreEqual(new Vector3(-3f, 0f, 60f), coin.transform.position);
            var collectible = coin.GetComponent<AttractedCollectible>();
            Assert.IsNull(collectible.target);
            Assert.AreEqual(0f, collectible.elapsed);
            magnet.OnTriggerEnter(coin);
            Frames.Run(10);
            Assert.AreNotEqual(racer.transform.position, coin.transform.position, "a fresh half second");
        }
    }
}
