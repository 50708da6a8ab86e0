using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The app-service scene components on real physics contacts and renderers.
    [TestFixture]
    public class ComponentSceneTests
    {
        readonly TestObjects made = new TestObjects();

        [SetUp]
        public void SetUp()
        {
            EventBus.Clear();
            SceneRaceLink.Reset();
        }

        [TearDown]
        public void TearDown()
        {
            made.DestroyAll(true);
            SceneRaceLink.Reset();
            EventBus.Clear();
        }

        GameObject Drawn(string name)
        {
            GameObject o = made.Make(name);
            o.AddComponent<MeshFilter>();
            MeshRenderer renderer = o.AddComponent<MeshRenderer>();
            renderer.sharedMaterial = new Material(Shader.Find("Test/Plain"));
            return o;
        }

        GameObject Visitor(string tag)
        {
            GameObject visitor = made.Make("visitor");
            visitor.tag = tag;
            visitor.transform.position = new Vector3(0, 5, 0);
            visitor.AddComponent<SphereCollider>();
            visitor.AddComponent<Rigidbody>().useGravity = false;
            return visitor;
        }

        static void MoveTo(GameObject visitor, Vector3 position)
        {
            visitor.transform.position = position;
            SceneProbe.LoopRunFrames(3, 0.02f);
        }

        // The loader renders the loading text once per warm-up font on the
        // text mesh beside it at font size 100 and character size 0.508.
        [Test]
        public void TheLoadersWarmUpDrawsAtItsOwnSize()
        {
            GameObject label = made.Make("loading");
            TextMesh mesh = label.AddComponent<TextMesh>();
            mesh.fontSize = 12;
            mesh.characterSize = 1f;
            LocalizedTextMesh text = label.AddComponent<LocalizedTextMesh>();
            GameObject holder = made.Make("loader");
            holder.SetActive(false);
            Loader loader = holder.AddComponent<Loader>();
            loader.warmUpFonts = new Font[] { null };
            loader.loadingText = text;
            loader.WarmUpFonts();
            Assert.AreEqual(100, mesh.fontSize);
            Assert.AreEqual(0.508f, mesh.characterSize, 1e-6f);
            Assert.AreEqual(string.Empty, text.Key, "cleared after");
        }

        [Test]
        public void TheRouterHearsEntriesAndExitsOfItsTagsThroughPhysics()
        {
            GameObject zone = made.Make("router zone");
            zone.AddComponent<BoxCollider>().isTrigger = true;
            var router = zone.AddComponent<TagTriggerRouter>();
            var heard = new List<string>();
            router.AddColliderHandler("Player", c => heard.Add("enter " + c.gameObject.name), TagTriggerRouter.Enter);
            router.AddHandler("Player", () => heard.Add("exit"), TagTriggerRouter.Exit);

            GameObject stranger = Visitor("Untagged");
            SceneProbe.LoopRunFrames(2, 0.02f);
            MoveTo(stranger, Vector3.zero);
            MoveTo(stranger, new Vector3(0, 5, 0));
            CollectionAssert.IsEmpty(heard, "no handlers for the tag");

            GameObject player = Visitor("Player");
            SceneProbe.LoopRunFrames(2, 0.02f);
            MoveTo(player, Vector3.zero);
            MoveTo(player, new Vector3(0, 5, 0));
            MoveTo(player, Vector3.zero);
            CollectionAssert.AreEqual(new[] { "enter visitor", "exit" }, heard, "back where it entered: ignored");

            MoveTo(player, new Vector3(0, 5, 0));
            MoveTo(player, new Vector3(0, 0, 0.25f));
            CollectionAssert.AreEqual(new[] { "enter visitor", "exit", "exit", "enter visitor" }, heard);
        }

        [Test]
        public void TheScrollerKeepsCountingWhilePausedAndJumpsAfter()
        {
            GameObject o = Drawn("scroller");
            var scroller = o.AddComponent<PausingTextureScroller>();
            scroller.speed = new Vector2(0.5f, 0f);
            bool paused = false;
            SceneRaceLink.SessionExists = () => true;
            SceneRaceLink.Paused = () => paused;
            Material material = o.GetComponent<Renderer>().material;

            scroller.Step(1f);
            Assert.AreEqual(0.5f, SceneProbe.MaterialTextureTransform(material, "_MainTex").x, 1e-5f);
            paused = true;
            scroller.Step(1f);
            scroller.Step(1f);
            Assert.AreEqual(0.5f, SceneProbe.MaterialTextureTransform(material, "_MainTex").x, 1e-5f, "held while paused");
            Assert.AreEqual(1.5f, scroller.offset.x, 1e-5f, "still counting");
            paused = false;
            scroller.Step(1f);
            Assert.AreEqual(2f, SceneProbe.MaterialTextureTransform(material, "_MainTex").x, 1e-5f, "jumps ahead");

            scroller.materialIndex = 3;
            Assert.DoesNotThrow(() => scroller.Step(1f), "an index past the materials sets nothing");
        }

        [Test]
        public void TheLeftLaneMirrorsAllButTheSignParts()
        {
            GameObject slot = made.Make("slot");
            slot.transform.localPosition = new Vector3(-5f, 0f, 0f);
            GameObject grand = made.Make("grand");
            grand.transform.parent = slot.transform;
            GameObject parent = made.Make("parent");
            parent.transform.parent = grand.transform;
            GameObject visual = made.Make("visual");
            visual.transform.parent = parent.transform;
            foreach (string variant in new[] { LaneSideVisual.MiddleVariant, LaneSideVisual.SideVariant })
                made.Make(variant).transform.parent = visual.transform;
            GameObject sign = Drawn("Road" + LaneSideVisual.UnmirroredFragment);
            sign.transform.parent = visual.transform.Find(LaneSideVisual.SideVariant);
            sign.SetActive(false);
            GameObject post = Drawn("Post");
            post.transform.parent = visual.transform.Find(LaneSideVisual.SideVariant);

            visual.AddComponent<LaneSideVisual>().Start();
            Assert.AreEqual(new Vector3(-1f, 1f, 1f), visual.transform.localScale);
            Assert.AreEqual(new Vector3(-1f, 1f, 1f), sign.transform.localScale, "turned back, inactive ones too");
            Assert.AreEqual(Vector3.one, post.transform.localScale);
        }
    }
}
