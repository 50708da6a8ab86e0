using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The 3D physics API against the real physics module, stepped by the
    // frame loop (one 0.02 s fixed step per frame).
    [TestFixture]
    public class PhysicsApiTests
    {
        const float kFrame = 0.02f;
        readonly List<GameObject> m_Created = new List<GameObject>();

        GameObject Make(string name, Vector3 position)
        {
            var gameObject = new GameObject(name);
            gameObject.transform.position = position;
            m_Created.Add(gameObject);
            return gameObject;
        }

        BoxCollider MakeBox(string name, Vector3 position)
        {
            return Make(name, position).AddComponent<BoxCollider>();
        }

        [TearDown]
        public void End()
        {
            foreach (GameObject gameObject in m_Created)
                Object.DestroyImmediate(gameObject);
            m_Created.Clear();
        }

        [Test]
        public void RaycastAllWithAZeroDirectionReturnsAnEmptyArray()
        {
            MakeBox("wall", new Vector3(0f, 0f, 5f));
            RaycastHit[] hits = Physics.RaycastAll(Vector3.zero, Vector3.zero, float.PositiveInfinity, -1);
            Assert.IsNotNull(hits);
            Assert.AreEqual(0, hits.Length);
            hits = Physics.RaycastAll(Vector3.zero, new Vector3(0f, 0f, 0.000001f), float.PositiveInfinity, -1);
            Assert.AreEqual(0, hits.Length);
        }

        [Test]
        public void RaycastAllReportsEveryColliderOnTheRay()
        {
            BoxCollider near = MakeBox("near", new Vector3(0f, 0f, 3f));
            BoxCollider far = MakeBox("far", new Vector3(0f, 0f, 6f));
            MakeBox("aside", new Vector3(4f, 0f, 3f));
            RaycastHit[] hits = Physics.RaycastAll(new Ray(Vector3.zero, Vector3.forward), 100f, -1);
            Assert.AreEqual(2, hits.Length);
            var colliders = new List<Collider> { hits[0].collider, hits[1].collider };
            Assert.Contains(near, colliders);
            Assert.Contains(far, colliders);
            Assert.IsEmpty(Physics.RaycastAll(Vector3.zero, Vector3.back, 100f, -1));
        }

        [Test]
        public void RaycastFillsTheHitAndAMissClearsItsCollider()
        {
            BoxCollider wall = MakeBox("wall", new Vector3(0f, 0f, 5f));
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(new Ray(Vector3.zero, Vector3.forward), out hit));
            Assert.AreSame(wall, hit.collider);
            Assert.AreEqual(4.5f, hit.distance, 1e-3f);
            Assert.AreEqual(4.5f, hit.point.z, 1e-3f);
            Assert.AreEqual(-1f, hit.normal.z, 1e-3f);
            Assert.AreSame(wall.transform, hit.transform);
            Assert.IsNull(hit.rigidbody);

            Assert.IsFalse(Physics.Raycast(new Ray(Vector3.zero, Vector3.back), out hit));
            Assert.IsNull(hit.collider);
            Assert.IsTrue(Physics.Raycast(new Ray(Vector3.zero, Vector3.forward), out hit));
            Assert.IsFalse(Physics.Raycast(Vector3.zero, new Vector3(0f, 0f, 0.000001f), out hit, 100f, -1));
            Assert.IsNull(hit.collider, "a too-short direction is a miss");
            Assert.IsFalse(Physics.Raycast(new Ray(Vector3.zero, Vector3.forward), 4f), "short of the wall");
        }

        [Test]
        public void TheDefaultMaskLeavesOutIgnoreRaycast()
        {
            BoxCollider wall = MakeBox("ignored", new Vector3(0f, 0f, 5f));
            wall.gameObject.layer = 2;
            RaycastHit hit;
            Assert.IsFalse(Physics.Raycast(new Ray(Vector3.zero, Vector3.forward), out hit));
            Assert.IsTrue(Physics.Raycast(new Ray(Vector3.zero, Vector3.forward), out hit, 100f, 1 << 2));
            Assert.AreSame(wall, hit.collider);
        }

        [Test]
        public void ColliderRaycastSeesOnlyItself()
        {
            MakeBox("front", new Vector3(0f, 0f, 3f));
            BoxCollider back = MakeBox("back", new Vector3(0f, 0f, 6f));
            RaycastHit hit;
            Assert.IsTrue(back.Raycast(new Ray(Vector3.zero, Vector3.forward), out hit, 100f));
            Assert.AreSame(back, hit.collider);
            Assert.AreEqual(5.5f, hit.distance, 1e-3f);
            Assert.IsFalse(back.Raycast(new Ray(Vector3.zero, Vector3.up), out hit, 100f));
            Assert.IsNull(hit.collider);
        }

        [Test]
        public void ADestroyedColliderRaises()
        {
            BoxCollider box = MakeBox("dead", Vector3.zero);
            Object.DestroyImmediate(box);
            Assert.Throws<NullReferenceException>(() => { bool on = box.enabled; });
            Assert.Throws<NullReferenceException>(() => box.isTrigger = true);
            Assert.Throws<NullReferenceException>(() => { Bounds b = box.bounds; });
            Assert.Throws<NullReferenceException>(() => box.size = Vector3.one);
            RaycastHit hit;
            Assert.Throws<NullReferenceException>(() => box.Raycast(new Ray(Vector3.zero, Vector3.up), out hit, 1f));
            Collider none = null;
            Assert.Throws<NullReferenceException>(() => { bool on = none.enabled; });
        }

        [Test]
        public void GetComponentFindsTheDerivedCollider()
        {
            GameObject gameObject = Make("sphere", Vector3.zero);
            gameObject.AddComponent<SphereCollider>();
            Collider asBox = gameObject.GetComponent<Collider>();
            Assert.IsInstanceOf<SphereCollider>(asBox);
            Assert.IsTrue(asBox.enabled);
        }

        [Test]
        public void ColliderSwitchesAndShapes()
        {
            BoxCollider box = MakeBox("box", new Vector3(1f, 2f, 3f));
            box.size = new Vector3(2f, 4f, 6f);
            box.center = new Vector3(0f, 1f, 0f);
            Assert.AreEqual(new Vector3(2f, 4f, 6f), box.size);
            Assert.AreEqual(new Vector3(0f, 1f, 0f), box.center);
            Bounds bounds = box.bounds;
            Assert.AreEqual(3f, bounds.center.y, 1e-3f);
            Assert.AreEqual(2f, bounds.extents.y, 1e-3f);

            box.enabled = false;
            Assert.IsFalse(box.enabled);
            Assert.AreEqual(Vector3.zero, box.bounds.extents, "no shape, no size");
            Assert.IsFalse(Physics.Raycast(new Ray(new Vector3(1f, 10f, 3f), Vector3.down), 100f));
            box.enabled = true;
            Assert.IsTrue(Physics.Raycast(new Ray(new Vector3(1f, 10f, 3f), Vector3.down), 100f));

            SphereCollider sphere = Make("sphere", new Vector3(10f, 0f, 0f)).AddComponent<SphereCollider>();
            sphere.radius = 2f;
            Assert.AreEqual(2f, sphere.radius);
            CapsuleCollider capsule = Make("capsule", new Vector3(-10f, 0f, 0f)).AddComponent<CapsuleCollider>();
            capsule.height = 5f;
            capsule.direction = 2;
            capsule.center = new Vector3(0f, 0f, 1f);
            Assert.AreEqual(5f, capsule.height);
            Assert.AreEqual(1f + 2.5f, capsule.bounds.max.z - capsule.transform.position.z, 1e-3f);
        }

        [Test]
        public void AttachedRigidbodyFollowsTheShape()
        {
            BoxCollider box = MakeBox("static", Vector3.zero);
            Assert.IsNull(box.attachedRigidbody);
            Rigidbody body = box.gameObject.AddComponent<Rigidbody>();
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.AreSame(body, box.attachedRigidbody);
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(new Ray(new Vector3(0f, 10f, 0f), Vector3.down), out hit));
            Assert.AreSame(body, hit.rigidbody);
        }

        [Test]
        public void KinematicBodiesIgnoreGravityAndTorques()
        {
            BoxCollider box = MakeBox("kinematic", new Vector3(0f, 0f, 5f));
            Rigidbody body = box.gameObject.AddComponent<Rigidbody>();
            body.isKinematic = true;
            LoopProbe.LoopRunFrames(10, kFrame);
            Assert.AreEqual(0f, box.transform.position.y, 1e-4f);
            body.AddTorque(0f, 10f, 0f, ForceMode.Impulse);
            LoopProbe.LoopRunFrames(5, kFrame);
            Assert.AreEqual(Quaternion.identity, box.transform.rotation);
        }

        [Test]
        public void ATriggerLetsABodyFallThrough()
        {
            for (int trigger = 0; trigger < 2; ++trigger)
            {
                BoxCollider floor = MakeBox("floor", new Vector3(20f * trigger, 0f, 0f));
                floor.size = new Vector3(10f, 1f, 10f);
                floor.isTrigger = trigger == 1;
                GameObject ball = Make("ball", new Vector3(20f * trigger, 1.2f, 0f));
                ball.AddComponent<SphereCollider>();
                ball.AddComponent<Rigidbody>();
                LoopProbe.LoopRunFrames(50, kFrame);
                if (trigger == 1)
                    Assert.Less(ball.transform.position.y, -1f);
                else
                    Assert.AreEqual(1f, ball.transform.position.y, 0.05f, "resting on the solid floor");
            }
        }

        [Test]
        public void RelativeForceActsInTheBodysAxes()
        {
            GameObject gameObject = Make("pushed", Vector3.zero);
            gameObject.transform.rotation = Quaternion.Euler(0f, 0f, 90f);
            gameObject.AddComponent<SphereCollider>();
            Rigidbody body = gameObject.AddComponent<Rigidbody>();
            body.useGravity = false;
            body.collisionDetectionMode = CollisionDetectionMode.Continuous;
            body.centerOfMass = Vector3.zero;
            body.AddRelativeForce(new Vector3(10f, 0f, 0f), ForceMode.VelocityChange);
            LoopProbe.LoopRunFrames(10, kFrame);
            Vector3 position = gameObject.transform.position;
            Assert.AreEqual(0f, position.x, 0.05f);
            Assert.AreEqual(2f, position.y, 0.1f, "local X is world Y after the quarter turn");
        }

        [Test]
        public void CollisionMessagesCarryACollisionForEachSide()
        {
            BoxCollider ground = MakeBox("ground", Vector3.zero);
            ground.size = new Vector3(10f, 1f, 10f);
            var groundScript = ground.gameObject.AddComponent<CollisionRecorderScript>();
            GameObject ball = Make("ball", new Vector3(0f, 1.2f, 0f));
            SphereCollider sphere = ball.AddComponent<SphereCollider>();
            Rigidbody body = ball.AddComponent<Rigidbody>();
            var ballScript = ball.AddComponent<CollisionRecorderScript>();

            for (int i = 0; i < 100 && (ballScript.seen.Count == 0 || groundScript.seen.Count == 0); ++i)
                LoopProbe.LoopRunFrames(1, kFrame);

            Assert.AreEqual(1, ballScript.seen.Count);
            SeenCollision fromBall = ballScript.seen[0];
            Assert.AreSame(ground, fromBall.collider);
            Assert.IsNull(fromBall.rigidbody, "the ground is static");
            Assert.Greater(fromBall.contactCount, 0);
            Assert.AreSame(sphere, fromBall.firstThis);
            Assert.AreSame(ground, fromBall.firstOther);

            Assert.AreEqual(1, groundScript.seen.Count);
            SeenCollision fromGround = groundScript.seen[0];
            Assert.AreSame(sphere, fromGround.collider);
            Assert.AreSame(body, fromGround.rigidbody);
            Assert.AreSame(ground, fromGround.firstThis);
            Assert.AreSame(sphere, fromGround.firstOther);
            Assert.AreEqual(-fromBall.relativeVelocity.y, fromGround.relativeVelocity.y, 1e-5f);
            Assert.AreEqual(-fromBall.firstNormal.y, fromGround.firstNormal.y, 1e-5f);
        }
    }
}
