using NUnit.Framework;
using OrvexEngine;

namespace Game.ComponentParticleTests
{
    // The particle texture scroller over a real particle system.
    [TestFixture]
    public class ParticleScrollerTests
    {
        GameObject root;

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(root);
        }

        ParticleTextureScroller Scroller()
        {
            root = new GameObject("particles");
            root.AddComponent<ParticleSystem>();
            // The scroller works only on an object with a renderer.
            root.AddComponent<MeshRenderer>();
            var scroller = root.AddComponent<ParticleTextureScroller>();
            scroller.speed = new Vector2(0.25f, 0f);
            return scroller;
        }

        [Test]
        public void ALiveSystemKeepsScrolling()
        {
            ParticleTextureScroller scroller = Scroller();
            root.GetComponent<ParticleSystem>().Play(true);
            scroller.Step(1f);
            scroller.Step(1f);
            Assert.AreEqual(0.5f, scroller.offset.x, 1e-5f);
        }

        [Test]
        public void AStoppedSystemStartsOverEveryFrame()
        {
            ParticleTextureScroller scroller = Scroller();
            var child = new GameObject("child");
            child.transform.parent = root.transform;
            child.AddComponent<ParticleSystem>();
            root.GetComponent<ParticleSystem>().Stop(true);
            root.GetComponent<ParticleSystem>().Clear(true);
            scroller.Step(1f);
            Assert.AreEqual(Vector2.zero, scroller.offset);
            scroller.Step(1f);
            Assert.AreEqual(Vector2.zero, scroller.offset);

            child.GetComponent<ParticleSystem>().Play(false);
            scroller.Step(1f);
            Assert.AreEqual(0.25f, scroller.offset.x, 1e-5f, "a living child keeps it going");
        }
    }
}
