using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public sealed class GrantingAbility : ClassAbility
    {
        public override int GrantedValue
        {
            get { return 300; }
        }
    }

    [TestFixture]
    public class SectionAndEffectTests : RaceTest
    {
        [TearDown]
        public void End()
        {
            MenuSectionActivator.ReleaseTileset = () =>
                TilesetServices.Loader != null ? TilesetServices.Loader.PurgeRoutine(true, true, true) : null;
        }

        [TestCase(false, 0)]
        [TestCase(true, 44)]
        public void AGrantSendsTheValueAsCoinsAndAHitEffect(bool granting, int low)
        {
            var log = new EventLog(PickupItem.PickupEventAEvent, EffectRequest.RequestedEvent);
            GameObject racer = RaceFixture.Make("racer");
            ClassAbility ability = granting ? racer.AddComponent<GrantingAbility>() : racer.AddComponent<ClassAbility>();
            Assert.IsTrue(FoundationFixture.RunToEnd(ability.CreateGrantValue()));
            EventPayload coins = log.Of(PickupItem.PickupEventAEvent)[0];
            Assert.AreSame(racer, coins.Get<GameObject>(0));
            Assert.AreEqual((float)low, coins.Get<CountdownValue>(1).total);
            var effect = log.Of(EffectRequest.RequestedEvent)[0].Get<EffectRequest>(0);
            Assert.AreEqual(ClassAbility.GrantEffectKind, effect.kind);
            Assert.IsTrue(effect.on);
            Assert.AreSame(racer, effect.target);
            Assert.AreEqual(low != 0, effect.flag);
        }

        static IEnumerator Release(List<string> steps)
        {
            steps.Add("release");
            yield return null;
            steps.Add("released");
        }

        [Test]
        public void TheTearDownReleasesTheTilesetAndThenRemovesTheSections()
        {
            var steps = new List<string>();
            MenuSectionActivator.ReleaseTileset = () => Release(steps);
            GameObject root = RaceFixture.Make(MenuSectionActivator.SectionRootName);
            GameObject go = RaceFixture.Make("sections");
            var activator = go.AddComponent<MenuSectionActivator>();
            Assert.AreSame(root, activator.sectionRoot);
            EventBus.Broadcast(MenuSectionActivator.TearDownEvent);
            Assert.IsTrue(Frames.RunUntil(() => go == null, 10));
            CollectionAssert.AreEqual(new[] { "release", "released" }, steps);
        }

        RacerEffects MakeEffects(out GameObject racer, out GameObject effect)
        {
            racer = RaceFixture.Make("racer");
            var effects = racer.AddComponent<RacerEffects>();
            effects.racer = racer;
            effect = RaceFixture.Make("effect");
            effect.SetActive(false);
            effects.effectObject = effect;
            GameObject anchor = RaceFixture.Make("anchor");
            anchor.transform.position = new Vector3(0f, 2f, 0f);
            effects.effectAnchor = anchor.transform;
            effects.displayParent = RaceFixture.Make("display");
            effects.parkParent = RaceFixture.Make("park");
            effects.parkParent.transform.position = new Vector3(50f, 0f, 0f);
            return effects;
        }

        [Test]
        public void AnEffectWithoutLiveParticlesIsParkedKeepingItsLocalPlacement()
        {
            GameObject racer, effect;
            RacerEffects effects = MakeEffects(out racer, out effect);
            EventBus.Broadcast(RacerEffects.PlayEvent, RaceFixture.Make("someone else"));
            Assert.IsNull(effect.transform.parent, "another racer's event");
            EventBus.Broadcast(RacerEffects.PlayEvent, racer);
            Frames.Run(2);
            Assert.IsFalse(effect.activeSelf);
            Assert.AreSame(effects.parkParent.transform, effect.transform.parent);
            Assert.AreEqual(new Vector3(50f, 0f, 0f), effect.transform.position);
        }

        [Test]
        public void AnEffectDestroyedWhilePlayingEndsQuietly()
        {
            GameObject racer, effect;
            RacerEffects effects = MakeEffects(out racer, out effect);
            Object.Destroy(effect);
            Frames.Run(1);
            Assert.IsTrue(FoundationFixture.RunToEnd(effects.CreatePlayAndPark(effect)));
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""));
        }
    }
}
