using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.EventSystems;

namespace OrvexEngine.Tests
{
    // Raycasters against real 3D and 2D colliders, seen by a camera at the
    // origin looking along +z on a 1024 x 768 screen.
    [TestFixture]
    public class ColliderRaycasterTests
    {
        static readonly Vector2 kCentre = new Vector2(512, 384);
        readonly List<GameObject> m_Created = new List<GameObject>();
        Camera m_Camera;

        [SetUp]
        public void SetUp()
        {
            UIProbe.SetScreenSize(1024, 768);
            m_Camera = Make("camera", Vector3.zero).AddComponent<Camera>();
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject o in m_Created)
                Object.DestroyImmediate(o);
            m_Created.Clear();
        }

        GameObject Make(string name, Vector3 position)
        {
            var o = new GameObject(name);
            o.transform.position = position;
            m_Created.Add(o);
            return o;
        }

        static List<RaycastResult> Cast(Raycaster raycaster, PointerEventData pointer, int alreadyListed = 0)
        {
            var results = new List<RaycastResult>();
            for (int i = 0; i < alreadyListed; i++)
                results.Add(new RaycastResult());
            raycaster.Cast(pointer, results);
            results.RemoveRange(0, alreadyListed);
            return results;
        }

        [Test]
        public void ThreeDimensionalHitsComeNearestFirstAndSetTheWorldPoint()
        {
            Make("far", new Vector3(0, 0, 9)).AddComponent<BoxCollider>();
            Make("near", new Vector3(0, 0, 3)).AddComponent<BoxCollider>();
            Make("middle", new Vector3(0, 0, 6)).AddComponent<BoxCollider>();
            Make("aside", new Vector3(5, 0, 6)).AddComponent<BoxCollider>();
            var raycaster = m_Camera.gameObject.AddComponent<ColliderRaycaster>();
            var pointer = new PointerEventData(null) { screenPosition = kCentre };

            List<RaycastResult> hits = Cast(raycaster, pointer, 2);
            Assert.AreEqual(3, hits.Count);
            string[] names = { "near", "middle", "far" };
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(names[i], hits[i].hitObject.name);
                Assert.AreSame(raycaster, hits[i].raycaster);
                Assert.AreEqual(2 + i, hits[i].orderIndex, "counted on from the list's length");
                Assert.AreEqual(0, hits[i].graphicDepth);
            }
            // Measured from the near plane, where the camera's ray starts.
            Assert.AreEqual(2.2f, hits[0].hitDistance, 1e-3f);
            Assert.AreEqual(8.2f, hits[2].hitDistance, 1e-3f);
            Assert.AreEqual(2.5f, pointer.hitWorldPosition.z, 1e-3f);
            Assert.AreEqual(-1f, pointer.hitWorldNormal.z, 1e-3f);
        }

        [Test]
        public void TheEventMaskAndTheCameraCullingMaskBothFilter()
        {
            GameObject hidden = Make("hidden", new Vector3(0, 0, 3));
            hidden.layer = 8;
            hidden.AddComponent<BoxCollider>();
            Make("seen", new Vector3(0, 0, 6)).AddComponent<BoxCollider>();
            var raycaster = m_Camera.gameObject.AddComponent<ColliderRaycaster>();
            var pointer = new PointerEventData(null) { screenPosition = kCentre };

            raycaster.eventMask = ~(1 << 8);
            Assert.AreEqual(new[] { "seen" }, Names(Cast(raycaster, pointer)));
            raycaster.eventMask = -1;
            m_Camera.cullingMask = 1 << 8;
            Assert.AreEqual(new[] { "hidden" }, Names(Cast(raycaster, pointer)));
        }

        static string[] Names(List<RaycastResult> hits)
        {
            var names = new string[hits.Count];
            for (int i = 0; i < hits.Count; i++)
                names[i] = hits[i].hitObject.name;
            return names;
        }

        [Test]
        public void WithoutAnyCameraNothingIsCast()
        {
            Object.DestroyImmediate(m_Camera.gameObject);
            Make("box", new Vector3(0, 0, 3)).AddComponent<BoxCollider>();
            var raycaster = Make("raycaster", Vector3.zero).AddComponent<ColliderRaycaster>();
            Assert.IsNull(raycaster.viewCamera);
            Assert.AreEqual(16777215, raycaster.cameraDepth);
            Assert.AreEqual(-1, raycaster.effectiveMask);
            Assert.IsEmpty(Cast(raycaster, new PointerEventData(null) { screenPosition = kCentre }));
        }

        [Test]
        public void TwoDimensionalHitsMeasureFromTheCameraToTheColliderObject()
        {
            m_Camera.transform.position = new Vector3(0, 0, -10);
            Make("front", new Vector3(0, 0, 2)).AddComponent<BoxCollider2D>();
            Make("back", new Vector3(0, 0, 5)).AddComponent<BoxCollider2D>();
            Make("aside", new Vector3(4, 0, 0)).AddComponent<BoxCollider2D>();
            var raycaster = m_Camera.gameObject.AddComponent<Collider2DRaycaster>();
            var pointer = new PointerEventData(null) { screenPosition = kCentre };

            List<RaycastResult> hits = Cast(raycaster, pointer);
            Assert.AreEqual(2, hits.Count);
            var distances = new Dictionary<string, float>();
            foreach (RaycastResult hit in hits)
                distances[hit.hitObject.name] = hit.hitDistance;
            Assert.AreEqual(12f, distances["front"], 1e-3f);
            Assert.AreEqual(15f, distances["back"], 1e-3f);
            Assert.AreEqual(0f, pointer.hitWorldPosition.z, "the 2D point lies in the plane");
        }

        [TestCase(BlockerKind.None, 1)]
        [TestCase(BlockerKind.Colliders2D, 1)]
        [TestCase(BlockerKind.Colliders3D, 0)]
        [TestCase(BlockerKind.AllColliders, 0)]
        public void AColliderInFrontHidesAWorldCanvas(BlockerKind blockers, int expectedHits)
        {
            GameObject root = UIProbe.NewUIObject("world canvas", null);
            m_Created.Add(root);
            root.transform.position = new Vector3(0, 0, 10);
            var canvas = root.AddComponent<Canvas>();
            canvas.renderMode = RenderMode.World;
            canvas.worldCamera = m_Camera;
            ((RectTransform)root.transform).sizeDelta = new Vector2(20, 20);
            GameObject graphic = UIProbe.NewUIObject("panel", root.transform);
            graphic.AddComponent<CanvasRenderer>();
            graphic.AddComponent<QuadGraphic>();
            ((RectTransform)graphic.transform).sizeDelta = new Vector2(20, 20);
            Make("wall", new Vector3(0, 0, 5)).AddComponent<BoxCollider>();
            var raycaster = root.AddComponent<CanvasRaycaster>();
            raycaster.blockers = blockers;
            LayoutProbe.RunRebuilds();
            UIProbe.RunCanvasFrame();

            List<RaycastResult> hits = Cast(raycaster, new PointerEventData(null) { screenPosition = kCentre });
            Assert.AreEqual(expectedHits, hits.Count);
            if (expectedHits > 0)
                Assert.AreEqual(10f, hits[0].hitDistance, 1e-3f, "camera to canvas");
        }
    }
}
