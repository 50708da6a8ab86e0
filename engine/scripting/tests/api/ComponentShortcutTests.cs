using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The rigidbody, collider, audio and animation shortcuts of game objects and components.
    [TestFixture]
    public class ComponentShortcutTests
    {
        [Test]
        public void ShortcutsAnswerTheComponentOrNull()
        {
            var gameObject = new GameObject("shortcuts");
            try
            {
                Transform transform = gameObject.transform;
                Assert.IsNull(gameObject.rigidbody);
                Assert.IsNull(gameObject.collider);
                Assert.IsNull(gameObject.audio);
                Assert.IsNull(gameObject.animation);
                Assert.IsNull(transform.collider);

                var box = gameObject.AddComponent<BoxCollider>();
                var body = gameObject.AddComponent<Rigidbody>();
                var source = gameObject.AddComponent<AudioSource>();
                Assert.AreSame(box, gameObject.collider, "a derived collider answers");
                Assert.AreSame(box, transform.collider);
                Assert.AreSame(body, gameObject.rigidbody);
                Assert.AreSame(body, transform.rigidbody);
                Assert.AreSame(source, gameObject.audio);
                Assert.AreSame(source, box.audio);
                Assert.IsNull(box.animation);
            }
            finally
            {
                Object.DestroyImmediate(gameObject);
            }
        }

        [Test]
        public void PhysicsShortcutsMatchTheirKind()
        {
            var gameObject = new GameObject("physics shortcuts");
            try
            {
                Assert.IsNull(gameObject.rigidbody2D);
                Assert.IsNull(gameObject.collider2D);
                Assert.IsNull(gameObject.constantForce);
                Assert.IsNull(gameObject.hingeJoint);
                Assert.IsNull(gameObject.networkView);
                Assert.IsNull(gameObject.guiElement);
                Assert.IsNull(gameObject.guiTexture);
                Assert.IsNull(gameObject.particleSystem);
                Assert.IsNull(gameObject.transform.particleSystem);

                var body2D = gameObject.AddComponent<Rigidbody2D>();
                var circle = gameObject.AddComponent<CircleCollider2D>();
                var hinge = gameObject.AddComponent<HingeJoint>();
                var force = gameObject.AddComponent<ConstantForce>();
                Assert.AreSame(body2D, gameObject.rigidbody2D);
                Assert.AreSame(circle, gameObject.collider2D, "a derived 2D collider answers");
                Assert.AreSame(hinge, gameObject.hingeJoint);
                Assert.AreSame(force, gameObject.constantForce);
                Assert.IsNull(gameObject.particleSystem);
            }
            finally
            {
                Object.DestroyImmediate(gameObject);
            }
        }

        [Test]
        public void ShortcutsOfADestroyedObjectRaiseLikeAnyOtherMember()
        {
            var gameObject = new GameObject("gone");
            Transform transform = gameObject.transform;
            Object.DestroyImmediate(gameObject);
            Assert.Throws<NullReferenceException>(() => { var x = gameObject.rigidbody; });
            Assert.Throws<NullReferenceException>(() => { var x = gameObject.collider; });
            Assert.Throws<NullReferenceException>(() => { var x = gameObject.audio; });
            Assert.Throws<NullReferenceException>(() => { var x = gameObject.animation; });
            Assert.Throws<NullReferenceException>(() => { var x = transform.rigidbody; });
            Assert.Throws<NullReferenceException>(() => { var x = transform.audio; });
            Assert.Throws<NullReferenceException>(() => { var x = gameObject.rigidbody2D; });
            Assert.Throws<NullReferenceException>(() => { var x = gameObject.guiTexture; });
            Assert.Throws<NullReferenceException>(() => { var x = transform.particleSystem; });
        }
    }
}
