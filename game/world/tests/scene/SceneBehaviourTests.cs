using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Scene components on real renderers, colliders and the frame loop.
    [TestFixture]
    public class SceneBehaviourTests
    {
        readonly TestObjects made = new TestObjects();

        [SetUp]
        public void SetUp()
        {
            EventBus.Clear();
        }

        [TearDown]
        public void TearDown()
        {
            made.DestroyAll(true);
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            return made.Make(name);
        }

        GameObject Drawn(string name)
        {
            GameObject o = Make(name);
            o.AddComponent<MeshFilter>();
            MeshRenderer renderer = o.AddComponent<MeshRenderer>();
            renderer.sharedMaterial = new Material(Shader.Find("Test/Plain"));
            return o;
        }

        // The frame loop until the level's clock reaches t seconds, 0.02 s a frame.
        static void RunTo(float seconds)
        {
            while (Time.timeSinceLevelLoad < seconds)
                SceneProbe.LoopRunFrames(1, 0.02f);
        }

        [Test]
        public void SheetOfFourByTwoAtTenFramesShowsFrameFiveBetweenHalfAndSixTenthsOfASecond()
        {
            GameObject o = Drawn("sheet");
            var animator = o.AddComponent<TextureSheetAnimator>();
            animator.columns = 4;
            animator.rows = 2;
            SceneProbe.LoopLevelLoaded();
            RunTo(0.47f);
            Assert.AreEqual(4, animator.lastFrame);
            RunTo(0.51f);
            Assert.AreEqual(5, animator.lastFrame);
            RunTo(0.57f);
            Assert.AreEqual(5, animator.lastFrame);
            Vector4 transform = SceneProbe.MaterialTextureTransform(o.GetComponent<Renderer>().material, "_MainTex");
            Assert.AreEqual(0.25f, transform.x, 1e-6f);
            Assert.AreEqual(0f, transform.y, 1e-6f);
            Assert.AreEqual(0.25f, transform.z, 1e-6f);
            Assert.AreEqual(0.5f, transform.w, 1e-6f);
            RunTo(0.61f);
            Assert.AreEqual(6, animator.lastFrame);
        }

        [Test]
        public void ASheetOfOneFrameShowsTheWholeTextureOnce()
        {
            GameObject o = Drawn("single");
            var animator = o.AddComponent<TextureSheetAnimator>();
            SceneProbe.LoopLevelLoaded();
            RunTo(0.3f);
            Vector4 transform = SceneProbe.MaterialTextureTransform(o.GetComponent<Renderer>().material, "_MainTex");
            Assert.AreEqual(new Vector4(0f, 0f, 1f, 1f), transform);
            Assert.AreEqual(0, animator.lastFrame);
        }

        [Test]
        public void ScrollerAtHalfSpeedReachesTwoAfterTwoSeconds()
        {
            GameObject o = Drawn("scroll");
            var scroller = o.AddComponent<TextureScroller>();
            Assert.AreEqual(1f, scroller.offset);
            SceneProbe.LoopRunFrames(40, 0.05f);
            Assert.AreEqual(2f, scroller.offset, 1e-4f);
            Vector4 transform = SceneProbe.MaterialTextureTransform(o.GetComponent<Renderer>().material, "_MainTex");
            Assert.AreEqual(scroller.offset, transform.y, 1e-5f);
        }

        [Test]
        public void AnimatorsWithoutARendererDisableThemselves()
        {
            GameObject o = Make("bare");
            var animator = o.AddComponent<TextureSheetAnimator>();
            var scroller = o.AddComponent<TextureScroller>();
            SceneProbe.LoopRunFrames(2, 0.05f);
            Assert.IsFalse(animator.enabled);
            Assert.IsFalse(scroller.enabled);
            Assert.AreEqual(-1, animator.lastFrame);
        }

        // A body without gravity, its sphere moved into a trigger box at the origin.
        GameObject Visitor(string tag)
        {
            GameObject visitor = Make("visitor");
            visitor.tag = tag;
            visitor.transform.position = new Vector3(0, 5, 0);
            visitor.AddComponent<SphereCollider>();
            Rigidbody body = visitor.AddComponent<Rigidbody>();
            body.useGravity = false;
            return visitor;
        }

        GameObject TriggerZone(string name)
        {
            GameObject zone = Make(name);
            BoxCollider box = zone.AddComponent<BoxCollider>();
            box.isTrigger = true;
            return zone;
        }

        // The visitor moves into the zone and the physics steps report it.
        static void Enter(GameObject visitor)
        {
            SceneProbe.LoopRunFrames(2, 0.02f);
            visitor.transform.position = Vector3.zero;
            SceneProbe.LoopRunFrames(3, 0.02f);
        }

        static void Leave(GameObject visitor)
        {
            visitor.transform.position = new Vector3(0, 5, 0);
            SceneProbe.LoopRunFrames(3, 0.02f);
        }

        [Test]
        public void OneShotTriggerBroadcastsOnceForTaggedCollidersOnly()
        {
            GameObject zone = TriggerZone("start");
            var trigger = zone.AddComponent<OneShotTrigger>();
            trigger.payload = zone;
            var heard = new List<object>();
            EventBus.AddListener(TrackEvents.PathStart, this, p => heard.Add(p.Get<GameObject>(0)));

            GameObject stranger = Visitor("Untagged");
            Enter(stranger);
            Assert.AreEqual(0, heard.Count, "an untagged collider does nothing");
            Leave(stranger);

            GameObject player = Visitor(TrackEvents.TriggerTag);
            Enter(player);
            Leave(player);
            Enter(player);
            Assert.AreEqual(1, heard.Count);
            Assert.AreSame(zone, heard[0]);
        }

        [Test]
        public void RelayRetargetsToTheNamedControllerAndTellsWhoEntered()
        {
            GameObject controllerObject = Make("relay target");
            var controller = controllerObject.AddComponent<TrackWorldController>();
            GameObject zone = TriggerZone("relay");
            var relay = zone.AddComponent<TriggerRelay>();
            relay.target = controllerObject;
            var heard = new List<object>();
            EventBus.AddListener(TrackEvents.PathSwitch, this, p =>
            {
                heard.Add(p.Get<GameObject>(0));
                heard.Add(p.Get<TrackWorldController>(1));
            });

            GameObject stranger = Visitor("Untagged");
            Enter(stranger);
            Assert.AreEqual(0, heard.Count);
            Leave(stranger);

            GameObject player = Visitor(TrackEvents.TriggerTag);
            Enter(player);
            Assert.AreEqual(2, heard.Count);
            Assert.AreSame(player, heard[0]);
            Assert.AreSame(controller, heard[1]);
            Assert.AreSame(controller, relay.target);
        }

        [Test]
        public void ValueZoneIgnoresUntaggedCollidersAndDisablesAfterTheFirstTaggedEntry()
        {
            FoundationServices.ContentCatalog = new FixedContent("kart-a");
            GameObject zone = TriggerZone("zone");
            var trigger = zone.AddComponent<ValueZoneTrigger>();
            trigger.SetValue("kart-a", ZoneValue.High);
            var heard = new List<ZoneValue>();
            EventBus.AddListener(ValueZoneTrigger.ValueEvent, this, p => heard.Add(p.Get<ZoneValue>(0)));

            GameObject stranger = Visitor("Untagged");
            Enter(stranger);
            Assert.IsTrue(trigger.enabled);
            Assert.AreEqual(0, heard.Count);
            Object.DestroyImmediate(stranger);

            Enter(Visitor("Player"));
            Assert.AreEqual(new[] { ZoneValue.High }, heard.ToArray());
            Assert.IsFalse(trigger.enabled);
            FoundationServices.ContentCatalog = null;
        }

        [Test]
        public void TagTriggerDestroyerGoesOnlyForTheTag()
        {
            GameObject zone = TriggerZone("pickup");
            zone.AddComponent<TagTriggerDestroyer>();
            GameObject stranger = Visitor("Untagged");
            Enter(stranger);
            Assert.IsTrue(zone != null);
            Object.DestroyImmediate(stranger);
            Enter(Visitor("Player"));
            SceneProbe.LoopRunFrames(1, 0.02f);
            Assert.IsTrue(zone == null);
        }

        [Test]
        public void TintZoneColoursItsRenderersWithTheColourOfANamedVisitor()
        {
            GameObject zone = TriggerZone("tint zone");
            var tint = zone.AddComponent<TintZone>();
            var children = new[] { Drawn("tinted a"), Drawn("tinted b") };
            foreach (GameObject child in children)
            {
                child.transform.parent = zone.transform;
                child.GetComponent<Renderer>().sharedMaterial = new Material(Shader.Find("Diffuse"));
            }
            SceneProbe.LoopRunFrames(1, 0.02f);
            EventBus.Broadcast(RaceSessionEvents.LoadingFinished);
            Assert.AreEqual(2, tint.renderers.Count);

            GameObject plain = Visitor("Untagged");
            plain.AddComponent<TintSource>().color = Color.green;
            Enter(plain);
            Leave(plain);
            Assert.AreEqual(Color.white, children[0].GetComponent<Renderer>().material.GetColor("_Color"));

            GameObject named = Visitor("Untagged");
            named.name = "TintBall";
            named.AddComponent<TintSource>().color = Color.red;
            Enter(named);
            foreach (GameObject child in children)
                Assert.AreEqual(Color.red, child.GetComponent<Renderer>().material.GetColor("_Color"));
            Assert.AreSame(named, tint.sourceObject);
        }

        sealed class FixedContent : IContentCatalog
        {
            readonly string id;

            public FixedContent(string id)
            {
                this.id = id;
            }

            public string CurrentContentId
            {
                get { return id; }
            }
        }
    }
}
