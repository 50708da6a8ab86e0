using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The share card drawn by its own camera into a render texture and read
    // back into the picture the share posts.
    [TestFixture]
    public class ShareCardSceneTests
    {
        static readonly Color Left = new Color(0.8f, 0.1f, 0.1f, 1f);
        static readonly Color Right = new Color(0.1f, 0.2f, 0.8f, 1f);
        readonly TestObjects made = new TestObjects();
        readonly List<Mesh> meshes = new List<Mesh>();
        SocialSharePanel panel;
        Camera cardCamera;

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            ShareServices.RunScore = () => 12345.6f;
            GameObject root = made.Make("card");
            root.transform.position = new Vector3(100f, 0f, 0f);
            Quad(root.transform, -2.5f, Left);
            Quad(root.transform, 2.5f, Right);
            GameObject cameraObject = made.Make("card camera");
            cameraObject.transform.position = new Vector3(100f, 0f, -10f);
            cardCamera = cameraObject.AddComponent<Camera>();
            cardCamera.orthographic = true;
            cardCamera.targetTexture = new RenderTexture(64, 32, 16);
            panel = made.Make("share").AddComponent<SocialSharePanel>();
            panel.shareCardRoot = root;
            panel.shareCardTexture = cardCamera.targetTexture;
            root.SetActive(false);
        }

        [TearDown]
        public void End()
        {
            ShareServices.RunScore = () => 0f;
            made.DestroyAll(true);
            foreach (Mesh m in meshes)
                Object.DestroyImmediate(m);
            meshes.Clear();
            EventBus.Clear();
        }

        // A quad of one colour, five units wide and ten high, centred at x.
        void Quad(Transform parent, float x, Color colour)
        {
            var mesh = new Mesh();
            mesh.vertices = new[]
            {
                new Vector3(-2.5f, -5f, 0f), new Vector3(-2.5f, 5f, 0f), new Vector3(2.5f, 5f, 0f), new Vector3(2.5f, -5f, 0f),
            };
            mesh.colors = new[] { colour, colour, colour, colour };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            meshes.Add(mesh);
            GameObject quad = made.Make("quad");
            quad.transform.parent = parent;
            quad.transform.localPosition = new Vector3(x, 0f, 0f);
            quad.AddComponent<MeshFilter>().sharedMesh = mesh;
            quad.AddComponent<MeshRenderer>().sharedMaterial = new Material(Shader.Find("Test/Text"));
        }

        static void AssertNear(Color expected, Color actual, string where)
        {
            Assert.AreEqual(expected.r, actual.r, 0.05f, where + " red");
            Assert.AreEqual(expected.g, actual.g, 0.05f, where + " green");
            Assert.AreEqual(expected.b, actual.b, 0.05f, where + " blue");
        }

        [Test]
        public void TheCardIsDrawnOffScreenIntoThePictureAndMatchesItsReference()
        {
            var score = made.Make("score").AddComponent<LocalizedTextMesh>();
            panel.scoreTextA = score;
            panel.CreateScoreFormat();
            var posts = new List<Texture2D>();
            panel.StartCoroutine(panel.ShareScreenshot((p, text) => posts.Add(p), "ann", "wait"));
            for (int i = 0; i < 5 && posts.Count == 0; ++i)
                SceneProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(1, posts.Count, "posted once the card was read back");
            Texture2D picture = panel.capturedPicture;
            Assert.AreSame(picture, posts[0]);
            Assert.AreEqual(64, picture.width);
            Assert.AreEqual(32, picture.height);
            AssertNear(Left, picture.GetPixelBilinear(0.25f, 0.5f), "left half");
            AssertNear(Right, picture.GetPixelBilinear(0.75f, 0.5f), "right half");
            Assert.IsFalse(panel.shareCardRoot.activeSelf, "the card is put away after its picture");
            Assert.AreEqual(12345L.ToString("N", panel.scoreFormat), score.Key, "the integer part, without decimals");
            Assert.AreEqual("12,345", score.Key);
            Assert.IsInstanceOf<CancellableWaitRequest>(panel.pendingWaitPopup);

            // The same card on the screen is the reference picture.
            RenderTexture.active = null;
            cardCamera.targetTexture = null;
            panel.shareCardRoot.SetActive(true);
            Assert.AreEqual("", SceneProbe.RenderAndCompare("share-card.png"));
        }

        [Test]
        public void ASecondShareWithACapturedPicturePostsItAtOnceWithoutTheCard()
        {
            var picture = new Texture2D(2, 2);
            panel.capturedPicture = picture;
            var posts = new List<Texture2D>();
            panel.StartCoroutine(panel.ShareScreenshot((p, text) => posts.Add(p), "ann", "wait"));
            Assert.AreEqual(1, posts.Count, "posted within the call");
            Assert.AreSame(picture, posts[0]);
            Assert.IsNull(panel.pendingWaitPopup, "no waiting popup");
            Assert.IsFalse(panel.shareCardRoot.activeSelf, "the card is not drawn again");
        }

        [Test]
        public void ThePictureGoesWithThePanel()
        {
            panel.capturedPicture = new Texture2D(2, 2);
            Texture2D picture = panel.capturedPicture;
            Object.DestroyImmediate(panel);
            SceneProbe.LoopRunFrames(1, 0.02f);
            Assert.IsTrue(picture == null, "destroyed with the panel");
        }
    }
}
