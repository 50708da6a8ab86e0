using System;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Cameras from scripts: projection settings, conversions that agree with
    // the native camera, the main camera and the list of all cameras.
    [TestFixture]
    public class CameraApiTests
    {
        GameObject m_Object;
        Camera m_Camera;

        [SetUp]
        public void Begin()
        {
            m_Object = new GameObject("Eye");
            m_Camera = m_Object.AddComponent<Camera>();
        }

        [TearDown]
        public void End()
        {
            GraphicsProbe.LogStop();
            Object.DestroyImmediate(m_Object);
        }

        static void AssertNear(Vector3 expected, Vector3 actual)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-3f, "x");
            Assert.AreEqual(expected.y, actual.y, 1e-3f, "y");
            Assert.AreEqual(expected.z, actual.z, 1e-3f, "z");
        }

        [Test]
        public void ConversionsAgreeWithTheNativeCamera()
        {
            m_Object.transform.position = new Vector3(1, 2, -5);
            var points = new Vector3[] { new Vector3(0, 0, 10), new Vector3(3, -1, 2), new Vector3(1, 2, -8) };
            foreach (Vector3 point in points)
            {
                Vector3 copy = point;
                AssertNear(GraphicsProbe.NativeWorldToScreen(m_Camera, ref copy), m_Camera.WorldToScreenPoint(point));
            }
            var screen = new Vector3(10, 50, 3);
            Ray native = GraphicsProbe.NativeScreenPointToRay(m_Camera, ref screen);
            Ray ray = m_Camera.ScreenPointToRay(screen);
            AssertNear(native.origin, ray.origin);
            AssertNear(native.direction, ray.direction);
        }

        [Test]
        public void APointAheadProjectsToTheScreenCentre()
        {
            Assert.AreEqual(64f, m_Camera.pixelWidth);
            AssertNear(new Vector3(32, 32, 10), m_Camera.WorldToScreenPoint(new Vector3(0, 0, 10)));
            AssertNear(new Vector3(0.5f, 0.5f, 10), m_Camera.WorldToViewportPoint(new Vector3(0, 0, 10)));
            Assert.Less(m_Camera.WorldToScreenPoint(new Vector3(0, 0, -3)).z, 0f);
            Ray ray = m_Camera.ScreenPointToRay(new Vector3(32, 32, 99));
            AssertNear(new Vector3(0, 0, 1), ray.direction);
            AssertNear(new Vector3(0, 0, 7), m_Camera.ScreenToWorldPoint(new Vector3(32, 32, 7)));
        }

        [Test]
        public void SettingsReadBackAndAffectTheProjection()
        {
            m_Camera.fieldOfView = 90f;
            Assert.AreEqual(90f, m_Camera.fieldOfView);
            Assert.AreEqual(1f, m_Camera.projectionMatrix.m11, 1e-4f);
            Assert.AreEqual(-1, m_Camera.eventMask);
            m_Camera.cullingMask = 5;
            Assert.AreEqual(5, m_Camera.cullingMask);
            m_Camera.depth = 3;
            Assert.AreEqual(3f, m_Camera.depth);
            m_Camera.clearFlags = CameraClearFlags.Depth;
            Assert.AreEqual(CameraClearFlags.Depth, m_Camera.clearFlags);
            m_Camera.rect = new Rect(0, 0, 0.5f, 1);
            Assert.AreEqual(0.5f, m_Camera.rect.width);
            Assert.AreEqual(32f, m_Camera.pixelRect.width);
            m_Camera.depthTextureMode = DepthTextureMode.Depth;
            Assert.AreEqual(DepthTextureMode.Depth, m_Camera.depthTextureMode);
        }

        [Test]
        public void CopyFromTakesTheOtherCamerasPlaceAndSettings()
        {
            var other = new GameObject("Other");
            other.transform.position = new Vector3(4, 5, 6);
            other.layer = 3;
            Camera source = other.AddComponent<Camera>();
            source.fieldOfView = 35f;
            source.cullingMask = 9;
            source.depth = 7f;
            m_Camera.CopyFrom(source);
            Assert.AreEqual(new Vector3(4, 5, 6), m_Object.transform.position);
            Assert.AreEqual(3, m_Object.layer);
            Assert.AreEqual(35f, m_Camera.fieldOfView);
            Assert.AreEqual(9, m_Camera.cullingMask);
            Assert.AreEqual(7f, m_Camera.depth);

            GraphicsProbe.LogStart();
            m_Camera.CopyFrom(null);
            StringAssert.Contains("Camera to copy from must not be null", GraphicsProbe.Log());
            Object.DestroyImmediate(other);
        }

        [Test]
        public void HdrIsOffUnlessAskedFor()
        {
            Assert.IsFalse(m_Camera.hdr);
        }

        [Test]
        public void ACustomProjectionHoldsUntilReset()
        {
            Matrix4x4 custom = Matrix4x4.identity;
            m_Camera.projectionMatrix = custom;
            m_Camera.fieldOfView = 30f;
            Assert.AreEqual(1f, m_Camera.projectionMatrix.m11);
            m_Camera.ResetProjectionMatrix();
            Assert.AreNotEqual(1f, m_Camera.projectionMatrix.m11);
        }

        [Test]
        public void TheMainCameraIsTheEnabledCameraTaggedMainCamera()
        {
            Assert.IsNull(Camera.main);
            m_Object.tag = "MainCamera";
            Assert.AreEqual(m_Camera, Camera.main);
            m_Camera.enabled = false;
            Assert.IsNull(Camera.main);
        }

        [Test]
        public void AllCamerasFillsTheArrayAndNullsTheRest()
        {
            Assert.AreEqual(1, Camera.allCamerasCount);
            var cameras = new Camera[3];
            cameras[2] = m_Camera;
            Assert.AreEqual(1, Camera.GetAllCameras(cameras));
            Assert.AreEqual(m_Camera, cameras[0]);
            Assert.IsNull(cameras[2]);
            var e = Assert.Throws<ArgumentException>(() => Camera.GetAllCameras(new Camera[0]));
            StringAssert.StartsWith("Passed in array to fill with cameras is to small", e.Message);
            var none = Assert.Throws<NullReferenceException>(() => Camera.GetAllCameras(null));
            Assert.AreEqual("(null)", none.Message);
        }

        [Test]
        public void LayerCullDistancesNeedExactly32Floats()
        {
            var e = Assert.Throws<OrvexException>(() => m_Camera.layerCullDistances = new float[31]);
            Assert.AreEqual(" Array needs to contain exactly 32 floats for layerCullDistances.", e.Message);
            Assert.Throws<NullReferenceException>(() => m_Camera.layerCullDistances = null);
            m_Camera.layerCullDistances = new float[32];
        }

        [Test]
        public void ATargetTextureReadsBackAndADestroyedOneMeansTheScreen()
        {
            var target = new RenderTexture(32, 32, 16);
            m_Camera.targetTexture = target;
            Assert.AreEqual(target, m_Camera.targetTexture);
            Object.DestroyImmediate(target);
            Assert.IsNull(m_Camera.targetTexture);
            m_Camera.targetTexture = target;
            Assert.IsNull(m_Camera.targetTexture);
        }

        [Test]
        public void TheShortcutsFindTheCameraAndRenderer()
        {
            Assert.AreEqual(m_Camera, m_Object.camera);
            Assert.AreEqual(m_Camera, m_Object.transform.camera);
            Assert.IsNull(m_Object.renderer);
            var filterObject = new GameObject("Box", typeof(MeshFilter), typeof(MeshRenderer));
            Assert.IsNotNull(filterObject.renderer);
            Assert.IsInstanceOf<MeshRenderer>(filterObject.transform.renderer);
            Object.DestroyImmediate(filterObject);
        }

        [Test]
        public void ADestroyedCameraRaisesFromEveryMember()
        {
            Object.DestroyImmediate(m_Camera);
            Assert.Throws<NullReferenceException>(() => { float unused = m_Camera.fieldOfView; });
            // A missing source is reported before the receiver is looked at.
            GraphicsProbe.LogStart();
            m_Camera.CopyFrom(null);
            StringAssert.Contains("Camera to copy from must not be null", GraphicsProbe.Log());
            Assert.Throws<NullReferenceException>(() => m_Camera.WorldToScreenPoint(Vector3.zero));
            Assert.AreEqual(0, Camera.allCamerasCount);
        }
    }
}
