using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Physics2D's ray-intersection calls reach the 2D world's query and hand
    // back managed hit records with the colliders' managed objects.
    [TestFixture]
    public class Physics2DQueryTests
    {
        readonly Physics2DTestObjects m_Objects = new Physics2DTestObjects();

        [TearDown]
        public void End()
        {
            m_Objects.Clear();
        }

        [Test]
        public void GetRayIntersectionAllReturnsTheHitRecordsOfTheCollidersTheRayMeets()
        {
            BoxCollider2D left = m_Objects.Box("left", new Vector2(0, 0), new Vector2(2, 2));
            BoxCollider2D right = m_Objects.Box("right", new Vector2(5, 0), new Vector2(2, 2));

            RaycastHit2D[] hits = Physics2D.GetRayIntersectionAll(Physics2DTestObjects.Down(0.5f, 0.25f));
            Assert.AreEqual(1, hits.Length);
            Assert.IsTrue(ReferenceEquals(left, hits[0].collider), "the collider's own managed object");
            Assert.AreEqual(0.5f, hits[0].point.x, 1e-5f);
            Assert.AreEqual(0.25f, hits[0].point.y, 1e-5f);
            // Without a finite distance the fraction is the distance along the ray itself.
            Assert.AreEqual(10.0f, hits[0].fraction, 1e-5f);
            Assert.IsNull(hits[0].rigidbody);

            hits = Physics2D.GetRayIntersectionAll(Physics2DTestObjects.Down(5, 0), 20.0f);
            Assert.AreEqual(1, hits.Length);
            Assert.AreEqual(right, hits[0].collider);
            Assert.AreEqual(0.5f, hits[0].fraction, 1e-6f);
        }

        [Test]
        public void MissesMasksAndParallelRaysGiveEmptyArrays()
        {
            m_Objects.Box("box", new Vector2(0, 0), new Vector2(2, 2));
            Ray through = Physics2DTestObjects.Down(0, 0);
            var cases = new[]
            {
                new { ray = Physics2DTestObjects.Down(3, 0), mask = -5, expected = 0 },
                new { ray = through, mask = 0, expected = 0 },
                new { ray = through, mask = 1, expected = 1 },
                new { ray = through, mask = -5, expected = 1 },
                new { ray = new Ray(new Vector3(-10, 0, 0), new Vector3(1, 0, 0)), mask = -1, expected = 0 },
            };
            foreach (var c in cases)
            {
                RaycastHit2D[] hits = Physics2D.GetRayIntersectionAll(c.ray, float.PositiveInfinity, c.mask);
                Assert.IsNotNull(hits);
                Assert.AreEqual(c.expected, hits.Length, "mask " + c.mask + ", ray " + c.ray);
            }
        }

        [Test]
        public void AHitOnAColliderWithARigidbodyNamesTheRigidbody()
        {
            GameObject body = m_Objects.Make("body");
            Rigidbody2D rigidbody = body.AddComponent<Rigidbody2D>();
            m_Objects.Box(body, new Vector2(0, 0), new Vector2(1, 1));
            RaycastHit2D[] hits = Physics2D.GetRayIntersectionAll(Physics2DTestObjects.Down(0, 0));
            Assert.AreEqual(1, hits.Length);
            Assert.AreEqual(rigidbody, hits[0].rigidbody);
            Assert.AreSame(body.transform, hits[0].transform);
            Assert.IsNull(new RaycastHit2D().transform, "an empty record has none");
        }

        [Test]
        public void GetRayIntersectionNonAllocWritesAtMostTheArraysLength()
        {
            BoxCollider2D big = m_Objects.Box("big", new Vector2(0, 0), new Vector2(4, 4));
            BoxCollider2D small = m_Objects.Box("small", new Vector2(0, 0), new Vector2(1, 1));
            Ray ray = Physics2DTestObjects.Down(0.25f, 0.25f);

            var one = new RaycastHit2D[1];
            Assert.AreEqual(1, Physics2D.GetRayIntersectionNonAlloc(ray, one));
            Assert.IsTrue(one[0].collider == big || one[0].collider == small);

            var five = new RaycastHit2D[5];
            Assert.AreEqual(2, Physics2D.GetRayIntersectionNonAlloc(ray, five, 100.0f, -1));
            Assert.AreNotEqual(five[0].collider, five[1].collider);
            Assert.IsNull(five[2].collider);
            Assert.AreEqual(0.1f, five[0].fraction, 1e-6f);

            Assert.AreEqual(0, Physics2D.GetRayIntersectionNonAlloc(ray, new RaycastHit2D[0]));
            Assert.AreEqual(0, Physics2D.GetRayIntersectionNonAlloc(ray, null));
            Assert.AreEqual(0, Physics2D.GetRayIntersectionNonAlloc(ray, five, 100.0f, 0));
        }
    }
}
