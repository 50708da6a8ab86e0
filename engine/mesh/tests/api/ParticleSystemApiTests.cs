using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The particle system's script interface and the gradient's key quantisation.
    [TestFixture]
    public class ParticleSystemApiTests
    {
        static ParticleSystem NewSystem(string name)
        {
            var go = new GameObject(name);
            var ps = go.AddComponent<ParticleSystem>();
            ps.Stop();
            ps.Clear();
            return ps;
        }

        [Test]
        public void EmitCountsAndClearEmpties()
        {
            var ps = NewSystem("emit");
            Assert.AreEqual(0, ps.particleCount);
            ps.Emit(5);
            Assert.AreEqual(5, ps.particleCount);
            ps.Emit(0);
            ps.Emit(-3);
            Assert.AreEqual(5, ps.particleCount);
            Assert.IsTrue(ps.IsAlive());
            ps.Clear();
            Assert.AreEqual(0, ps.particleCount);
            Object.DestroyImmediate(ps.gameObject);
        }

        [Test]
        public void PlayPauseStopAndSimulate()
        {
            var ps = NewSystem("play");
            Assert.AreEqual(5f, ps.duration);
            ps.emissionRate = 100;
            ps.Play();
            Assert.IsFalse(ps.isPaused);
            ps.Pause();
            Assert.IsTrue(ps.isPaused);

            ps.Simulate(0.5f);
            Assert.IsTrue(ps.isPaused);
            Assert.That(ps.particleCount, Is.InRange(45, 55));

            ps.Play();
            ps.Stop();
            Assert.IsFalse(ps.isPaused);
            Assert.IsTrue(ps.IsAlive()); // stopped, but its particles live on

            ps.enableEmission = false;
            ps.Clear();
            ps.Simulate(0.5f);
            Assert.AreEqual(0, ps.particleCount);
            Object.DestroyImmediate(ps.gameObject);
        }

        [Test]
        public void ChildSystemsFollowTheirParent()
        {
            var parent = NewSystem("parent");
            var child = NewSystem("child");
            child.transform.parent = parent.transform;
            child.Emit(2);
            Assert.IsFalse(parent.IsAlive(false));
            Assert.IsTrue(parent.IsAlive());
            parent.Clear();
            Assert.AreEqual(0, child.particleCount);
            Object.DestroyImmediate(parent.gameObject);
        }

        [Test]
        public void ADestroyedSystemRaises()
        {
            var ps = NewSystem("gone");
            Object.DestroyImmediate(ps.gameObject);
            Assert.Throws<NullReferenceException>(() => ps.Emit(1));
            Assert.Throws<NullReferenceException>(() => { var p = ps.isPaused; });
        }

        [Test]
        public void GradientKeysAreQuantisedBeforeEvaluation()
        {
            var gradient = new Gradient();
            var keys = new GradientColorKey[]
            {
                new GradientColorKey { color = new Color(0, 0, 0, 1), time = 0 },
                new GradientColorKey { color = new Color(0.2f, 0, 0, 1), time = 0.5f },
            };
            gradient.SetKeys(keys, new GradientAlphaKey[] { new GradientAlphaKey { alpha = 1, time = 0 } });
            // 0.2 * 255 + 0.5 -> 51; 0.5 * 65535 + 0.5 -> 32768
            Assert.AreEqual(51f / 255f, gradient.Evaluate(0.5f).r, 1e-6f);
            Assert.AreEqual(32768f / 65535f, gradient.colorKeys[1].time, 1e-6f);
            // 0.25 -> 16384: weight (16384 * 65536 / 32768) >> 8 = 128; 51 * 128 / 256 -> 25
            Assert.AreEqual(25f / 255f, gradient.Evaluate(0.25f).r, 1e-6f);
            Assert.AreEqual(51f / 255f, gradient.Evaluate(0.9f).r, 1e-6f);
        }
    }
}
