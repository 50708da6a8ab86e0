using NUnit.Framework;
using OrvexEngine;

namespace Game.PowerupTests
{
    // A race session that is paused or not; nothing else is asked of it.
    sealed class PauseOnlySession : IRaceSessionService
    {
        public bool paused;

        public bool IsPaused { get { return paused; } }
        public bool InputOff { get { return false; } }
        public GameObject PlayerObject { get { return null; } }
        public float GetTutorialOrTableValue() { return 0f; }
        public float TopSpeed { get { return 0f; } }
        public bool SpeedBonusEnabled { get { return false; } }
        public float FirstTableValue { get { return 0f; } }
        public float LastTableValue { get { return 0f; } }
        public float StartClearanceDistance { get { return 0f; } }
        public void IncrementBoostCounter() { }
        public bool IsCleanupDue() { return false; }
        public void MarkStartTime() { }
        public void SetRacer(int index, GameObject racer) { }
        public System.Collections.Generic.IList<Transform> OtherPlayers { get { return new Transform[0]; } }
    }

    // The effects' particle systems follow the race's pause state and
    // restart with the effect.
    [TestFixture]
    public class PowerupParticleTests
    {
        PauseOnlySession session;
        GameObject root;

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            session = new PauseOnlySession();
            RaceServices.Clear();
            RaceServices.Session = session;
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(root);
            RaceServices.Clear();
            EventBus.Clear();
        }

        // An effect object with a particle system of its own and one child's.
        T MakeEffect<T>() where T : TimedEffect
        {
            root = new GameObject("effect");
            root.SetActive(false);
            root.AddComponent<ParticleSystem>();
            var child = new GameObject("effect child");
            child.transform.parent = root.transform;
            child.AddComponent<ParticleSystem>();
            T effect = root.AddComponent<T>();
            root.SetActive(true);
            effect.defaultDuration = 4f;
            return effect;
        }

        [Test]
        public void PausingPausesEverySystemOnTheNextTickAndResumingPlaysThoseThatWerePaused()
        {
            TimedEffect effect = MakeEffect<TimedEffect>();
            Assert.AreEqual(2, effect.particleSystems.Length);
            effect.Activate();
            effect.particleSystems[0].Play(false);
            effect.particleSystems[1].Stop(false);
            session.paused = true;
            Assert.IsFalse(effect.particleSystems[0].isPaused);
            effect.Tick();
            Assert.IsTrue(effect.particleSystems[0].isPaused);
            Assert.AreEqual(4f, effect.remaining);
            session.paused = false;
            // The pause step of the next tick (this host has no frame clock).
            Assert.IsFalse(TimedEffect.FollowPause(effect.particleSystems));
            foreach (ParticleSystem system in effect.particleSystems)
                Assert.IsFalse(system.isPaused);
        }

        [Test]
        public void AShieldRestartsItsParticlesOnEveryActivationAndClearsThemWhenSwitchedOff()
        {
            ShieldEffect shield = MakeEffect<ShieldEffect>();
            Assert.IsNotNull(shield.mainSystem);
            Assert.AreEqual(2, shield.childSystems.Length);
            shield.Activate(2f);
            shield.mainSystem.Pause();
            shield.remaining = 0.5f;
            shield.Activate(2f);
            Assert.IsFalse(shield.mainSystem.isPaused);
            Assert.AreEqual(2f, shield.remaining);
            shield.childSystems[1].Emit(5);
            Assert.AreEqual(5, shield.childSystems[1].particleCount);
            shield.Deactivate();
            Assert.IsFalse(root.activeSelf);
            Assert.AreEqual(0, shield.childSystems[1].particleCount);
        }

        [Test]
        public void LoopingParticlesOnlyFollowThePause()
        {
            LoopingParticleEffect looping = MakeEffect<LoopingParticleEffect>();
            looping.mainSystem.Play();
            looping.Deactivate();
            Assert.IsTrue(root.activeSelf);
            session.paused = true;
            looping.Tick();
            Assert.IsTrue(looping.mainSystem.isPaused);
            session.paused = false;
            looping.Tick();
            Assert.IsFalse(looping.mainSystem.isPaused);
            Assert.AreEqual(0f, looping.remaining);
        }
    }
}
