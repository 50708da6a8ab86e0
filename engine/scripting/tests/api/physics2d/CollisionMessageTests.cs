using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // 2D collision messages stepped by the frame loop reach script
    // components with a Collision2D seen from the receiving side.
    [TestFixture]
    public class CollisionMessageTests
    {
        readonly Physics2DTestObjects m_Objects = new Physics2DTestObjects();

        [TearDown]
        public void End()
        {
            m_Objects.Clear();
        }

        // A unit box with a rigidbody at the origin, falling.
        ContactLog Faller(out Rigidbody2D rigidbody, out BoxCollider2D box)
        {
            GameObject faller = m_Objects.Make("faller");
            rigidbody = faller.AddComponent<Rigidbody2D>();
            box = m_Objects.Box(faller, new Vector2(0, 0), new Vector2(1, 1));
            return faller.AddComponent<ContactLog>();
        }

        [Test]
        public void ABoxLandingOnGroundGetsEnterThenStayAndExitWithTheOtherSide()
        {
            GameObject groundObject = m_Objects.Make("ground");
            BoxCollider2D ground = m_Objects.Box(groundObject, new Vector2(0, -2), new Vector2(10, 1));
            ContactLog groundLog = groundObject.AddComponent<ContactLog>();
            Rigidbody2D rigidbody;
            BoxCollider2D box;
            ContactLog log = Faller(out rigidbody, out box);

            LoopProbe.LoopRunFrames(60, Physics2DTestObjects.kFrame);
            Assert.AreEqual("Enter", log.messages[0]);
            Assert.AreEqual(1, log.Count("Enter"));
            Assert.Greater(log.Count("Stay"), 10);
            Assert.AreEqual(0, log.Count("Exit"));

            Collision2D landing = log.collisions[0];
            Assert.IsTrue(ReferenceEquals(ground, landing.collider));
            Assert.IsNull(landing.rigidbody, "the ground has no rigidbody");
            Assert.Less(landing.relativeVelocity.y, -1.0f, "the receiver moves down onto the ground");
            Assert.That(landing.contacts.Length, Is.InRange(1, 2));
            foreach (ContactPoint2D contact in landing.contacts)
            {
                Assert.AreEqual(0.0f, contact.normal.x, 1e-4f);
                Assert.AreEqual(1.0f, contact.normal.y, 1e-4f, "towards the receiver");
                Assert.AreEqual(-1.5f, contact.point.y, 0.05f);
                Assert.AreEqual(ground, contact.collider);
                Assert.AreEqual(box, contact.otherCollider);
            }

            // The ground's side sees the falling box, its rigidbody and the opposite normal.
            Assert.AreEqual("Enter", groundLog.messages[0]);
            Collision2D seen = groundLog.collisions[0];
            Assert.AreEqual(box, seen.collider);
            Assert.IsTrue(ReferenceEquals(rigidbody, seen.rigidbody));
            Assert.AreEqual(-1.0f, seen.contacts[0].normal.y, 1e-4f);
            Assert.Greater(seen.relativeVelocity.y, 1.0f);

            // Moving the ground away rebuilds it apart from the box: Exit, then nothing.
            ground.center = new Vector2(0, -50);
            LoopProbe.LoopRunFrames(2, Physics2DTestObjects.kFrame);
            Assert.AreEqual("Exit", log.messages[log.messages.Count - 1]);
            Assert.AreEqual(1, log.Count("Exit"));
            Assert.AreEqual(ground, log.collisions[log.collisions.Count - 1].collider);
        }

        [Test]
        public void ABoxLandingOnAnEdgeChainCollidesWithTheEdge()
        {
            EdgeCollider2D edge = m_Objects.Make("edge").AddComponent<EdgeCollider2D>();
            edge.points = new[] { new Vector2(-5, -2), new Vector2(0, -2), new Vector2(5, -2) };
            Rigidbody2D rigidbody;
            BoxCollider2D box;
            ContactLog log = Faller(out rigidbody, out box);

            LoopProbe.LoopRunFrames(60, Physics2DTestObjects.kFrame);
            Assert.AreEqual(1, log.Count("Enter"));
            Assert.AreEqual(edge, log.collisions[0].collider);
            Assert.AreEqual(1.0f, log.collisions[0].contacts[0].normal.y, 1e-4f);
        }
    }
}
