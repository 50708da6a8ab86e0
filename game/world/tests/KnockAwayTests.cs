using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class KnockAwayTests : TrackTest
    {
        [Test]
        public void APieceWithNoFlightTimeIsSwitchedOffAtOnceWithoutMoving()
        {
            GameObject go = RaceFixture.Make("piece");
            go.transform.position = new Vector3(1f, 2f, 3f);
            var piece = go.AddComponent<BreakablePiece>();
            piece.flightDuration = 0f;
            piece.Fly(Vector3.forward);
            Assert.IsFalse(go.activeSelf);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), go.transform.position);
        }

        [Test]
        public void APieceFliesForItsFlightTimeAndIsThenSwitchedOff()
        {
            GameObject go = RaceFixture.Make("piece");
            var piece = go.AddComponent<BreakablePiece>();
            piece.flightDuration = 0.5f;
            piece.Fly(Vector3.forward);
            Frames.Run(20);
            Assert.IsTrue(go.activeSelf, "0.4 s");
            Assert.Greater(go.transform.position.y, 0f);
            Assert.IsTrue(Frames.RunUntil(() => !go.activeSelf, 10));
        }

        [TestCase(true)]
        [TestCase(false)]
        public void AFlightWhoseObjectIsDestroyedEndsQuietly(bool knocked)
        {
            var prop = TestTrackLayers.MakeUnder<KnockableProp>("row", Vector3.zero);
            Frames.Run(1);
            Transform parent = prop.transform.parent;
            GameObject other = RaceFixture.Make("flown elsewhere");
            prop.transform.parent = other.transform;
            if (knocked)
                prop.Knock(Vector3.forward);
            else
                prop.Launch(Vector3.forward, null);
            Frames.Run(10);
            Object.Destroy(parent.gameObject);
            Frames.Run(250);
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""), "nothing thrown");
        }
    }
}
