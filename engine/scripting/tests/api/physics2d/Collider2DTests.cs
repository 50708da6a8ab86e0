using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The collider calls reach the native colliders: shape setters rebuild
    // what the world sees, the attached rigidbody and material calls resolve
    // their objects, and a destroyed collider raises.
    [TestFixture]
    public class Collider2DTests
    {
        readonly Physics2DTestObjects m_Objects = new Physics2DTestObjects();

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            m_Objects.Clear();
        }

        static int HitsAt(float x, float y)
        {
            return Physics2D.GetRayIntersectionAll(Physics2DTestObjects.Down(x, y)).Length;
        }

        [Test]
        public void BoxSizeAndCenterRebuildTheShape()
        {
            BoxCollider2D box = m_Objects.Box("box", new Vector2(0, 0), new Vector2(1, 1));
            Assert.AreEqual(0, HitsAt(1.5f, 0));
            box.size = new Vector2(4, 4);
            Assert.AreEqual(1, HitsAt(1.5f, 0));
            box.center = new Vector2(10, 0);
            Assert.AreEqual(1, HitsAt(10, 0));
            Assert.AreEqual(0, HitsAt(0, 0));
            // A zero component is raised to the minimum size, not refused.
            box.size = new Vector2(0, 4);
            Assert.AreEqual(0, HitsAt(10.5f, 0));
        }

        [Test]
        public void PolygonPointsReplaceTheOutline()
        {
            PolygonCollider2D polygon = m_Objects.Make("polygon").AddComponent<PolygonCollider2D>();
            Assert.AreEqual(1, HitsAt(0, 0), "the default pentagon around the origin");
            polygon.points = new[] { new Vector2(3, 3), new Vector2(3, 4), new Vector2(4, 4), new Vector2(4, 3) };
            Assert.AreEqual(1, HitsAt(3.5f, 3.5f));
            Assert.AreEqual(0, HitsAt(0, 0));
            polygon.points = new[] { new Vector2(3, 3), new Vector2(4, 4) };
            Assert.AreEqual(0, HitsAt(3.5f, 3.5f), "two points give no shape");
            polygon.points = null;
            Assert.AreEqual(0, HitsAt(3.5f, 3.5f));
        }

        [Test]
        public void EdgePointsBelowTwoAreLoggedAndKeepTheChain()
        {
            EdgeCollider2D edge = m_Objects.Make("edge").AddComponent<EdgeCollider2D>();
            LogProbe.LogStart();
            edge.points = new[] { new Vector2(1, 1) };
            edge.points = null;
            edge.points = new[] { new Vector2(-5, -2), new Vector2(5, -2) };
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            for (int i = 0; i < 2; ++i)
            {
                Assert.AreEqual("Invalid points assigned to 2D edge collider.", LogProbe.LogEntryMessage(i));
                Assert.AreEqual(edge.GetInstanceID(), LogProbe.LogEntryInstanceID(i));
            }
        }

        [Test]
        public void AttachedRigidbodyIsTheBodyCarryingTheShape()
        {
            GameObject body = m_Objects.Make("body");
            Rigidbody2D rigidbody = body.AddComponent<Rigidbody2D>();
            BoxCollider2D onBody = m_Objects.Box(body, new Vector2(0, 0), new Vector2(1, 1));
            BoxCollider2D onWorld = m_Objects.Box("world", new Vector2(0, 0), new Vector2(1, 1));
            Assert.IsTrue(ReferenceEquals(rigidbody, onBody.attachedRigidbody));
            Assert.IsNull(onWorld.attachedRigidbody);
            onWorld.sharedMaterial = null;
        }

        [Test]
        public void CallsOnADestroyedColliderRaise()
        {
            BoxCollider2D box = m_Objects.Box("box", new Vector2(0, 0), new Vector2(1, 1));
            Object.Destroy(box);
            LoopProbe.LoopRunFrames(1, Physics2DTestObjects.kFrame);
            Assert.IsTrue(box == null);
            Assert.Throws<NullReferenceException>(() => { Rigidbody2D r = box.attachedRigidbody; });
            Assert.Throws<NullReferenceException>(() => box.sharedMaterial = null);
            Assert.Throws<NullReferenceException>(() => box.size = new Vector2(1, 1));
            Assert.Throws<NullReferenceException>(() => box.center = new Vector2(1, 1));
            Assert.AreEqual(0, HitsAt(0, 0), "its shape left the world with it");
        }
    }
}
