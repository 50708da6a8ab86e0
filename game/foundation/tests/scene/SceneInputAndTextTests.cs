using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // Swipes driven by the headless front end's scripted touches, and text
    // labels drawn on the off-screen device and compared with references.
    [TestFixture]
    public class SceneInputAndTextTests
    {
        readonly TestObjects made = new TestObjects();

        [SetUp]
        public void SetUp()
        {
            EventBus.Clear();
            GameObject cameraObject = Make("camera");
            cameraObject.tag = "MainCamera";
            cameraObject.transform.position = new Vector3(0, 0, -10);
            Camera camera = cameraObject.AddComponent<Camera>();
            camera.clearFlags = CameraClearFlags.SolidColor;
        }

        [TearDown]
        public void TearDown()
        {
            made.DestroyAll(true);
            SwipeDetector.Platform = () => Application.platform;
            EventBus.Clear();
        }

        GameObject Make(string name)
        {
            return made.Make(name);
        }

        // A swipe area of about 100 x 100 pixels in the middle of the 256-pixel
        // screen, ten units in front of the camera (60 degrees of view).
        SwipeDetector SwipeArea(List<string> heard)
        {
            GameObject area = Make("swipe");
            area.AddComponent<BoxCollider>().size = new Vector3(4.5f, 4.5f, 1);
            SwipeDetector swipe = area.AddComponent<SwipeDetector>();
            swipe.onSwipeLeft = () => heard.Add("left");
            swipe.onSwipeRight = () => heard.Add("right");
            swipe.onSwipeUp = () => heard.Add("up");
            swipe.onSwipeDown = () => heard.Add("down");
            SceneProbe.LoopRunFrames(1, 0.02f);
            return swipe;
        }

        // One touch from (x0, y0) to (x1, y1) in view points (y down), ended a frame later.
        static void Drag(float x0, float y0, float x1, float y1)
        {
            string script = string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                          "1 touch 1 began {0} {1}\n2 touch 1 moved {2} {3}\n3 touch 1 ended {2} {3}\n",
                                          x0, y0, x1, y1);
            Assert.AreEqual("", SceneProbe.InputScriptStart(script));
            for (int i = 0; i < 5; ++i)
                SceneProbe.InputScriptFrame();
        }

        // dpi 10 and 10 inches: thresholds of 100 pixels on the mobile platform.
        public static readonly object[] SwipeCases = {
            new object[] { 128f, 128f, 228f, 128f, "" },      // exactly the threshold
            new object[] { 128f, 128f, 229f, 128f, "right" },
            new object[] { 128f, 128f, 27f, 128f, "left" },
            new object[] { 128f, 128f, 128f, 7f, "up" },       // view y down, screen y up
            new object[] { 128f, 128f, 128f, 249f, "down" },
            new object[] { 128f, 128f, 208f, 48f, "" },        // |dx| = |dy|, longer than the threshold
            new object[] { 128f, 128f, 138f, 38f, "" },        // vertical, too short, not horizontal either
            new object[] { 10f, 10f, 240f, 10f, "" },          // began off the collider
        };

        [TestCaseSource("SwipeCases")]
        public void SwipesOnTheMobilePlatformUseTheScreenDpi(float x0, float y0, float x1, float y1, string expected)
        {
            SceneProbe.ScreenSetDpi(10f);
            var heard = new List<string>();
            SwipeDetector swipe = SwipeArea(heard);
            Drag(x0, y0, x1, y1);
            Assert.AreEqual(expected, string.Join(",", heard.ToArray()));
            Assert.AreEqual(100f, swipe.horizontalThreshold, 1e-4f);
        }

        [Test]
        public void OffTheMobilePlatformsTheMouseCountsAtSeventyTwoDpi()
        {
            SceneProbe.ScreenSetDpi(10f);
            SwipeDetector.Platform = () => 1;
            var heard = new List<string>();
            SwipeDetector swipe = SwipeArea(heard);
            swipe.horizontalDistance = 1f;
            Drag(128f, 128f, 201f, 128f);
            Assert.AreEqual(72f, swipe.horizontalThreshold, 1e-4f);
            Assert.AreEqual(new[] { "right" }, heard.ToArray());
        }

        // A label at the left edge of the screen.
        LocalizedTextMesh Label(Font font, string name, float y)
        {
            GameObject o = Make(name);
            o.transform.position = new Vector3(-5.5f, y, 0);
            o.AddComponent<MeshRenderer>().sharedMaterial = font.material;
            TextMesh mesh = o.AddComponent<TextMesh>();
            mesh.font = font;
            mesh.fontSize = 24;
            mesh.characterSize = 0.4f;
            mesh.color = new Color(0.1f, 0.2f, 0.5f, 1f);
            return o.AddComponent<LocalizedTextMesh>();
        }

        [Test]
        public void WrappedLabelAndTheFontOfAnotherLanguageReachTheScreen()
        {
            Font sans = SceneProbe.MakeDynamicFont("DejaVuSans.ttf", "DejaVu Sans", 24);
            Font serif = SceneProbe.MakeDynamicFont("DejaVuSerif.ttf", "DejaVu Serif", 24);
            if (sans == null || serif == null)
                Assert.Fail("the DejaVu fonts are not installed");
            SceneProbe.ResourcesAdd(string.Format(LocalizedTextMesh.ResourcePathFormat, "DejaVu Serif"), serif);
            GameUtility.SetPrefString("fonts", "{\"DejaVu Sans:24\": {\"xx\": \"DejaVu Serif:20\"}}");
            GameUtility.SetPrefString("strings_xx", "{\"k\": \"v\"}");
            LocalizationStringTable.Instance.LoadFontReplacements("fonts");

            LocalizedTextMesh english = Label(sans, "english", 5f);
            english.wrap = true;
            english.wrapWidth = 200;
            english.Key = "Wrapped words go\non to the <b>next</b> row\n\nand then";
            StringAssert.Contains("\n", english.TextMesh.text);

            LocalizationStringTable.Instance.LoadLanguage("xx");
            LocalizedTextMesh other = Label(sans, "other", -2f);
            other.Key = "Serif here";
            Assert.AreEqual("DejaVu Serif", other.TextMesh.font.name);
            Assert.AreEqual(20, other.TextMesh.fontSize);
            Assert.AreEqual("DejaVu Sans", english.TextMesh.font.name);

            Assert.AreEqual("", SceneProbe.RenderAndCompare("localized-labels.png"));
        }
    }
}
