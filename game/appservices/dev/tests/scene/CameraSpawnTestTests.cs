using InvalidCastException = System.InvalidCastException;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The spawn test under a real main camera.
    [TestFixture]
    public class CameraSpawnTestTests
    {
        readonly TestObjects made = new TestObjects();
        Transform view;
        CameraSpawnTest spawner;

        [SetUp]
        public void Begin()
        {
            GameObject cameraObject = made.Make("spawn camera");
            cameraObject.tag = "MainCamera";
            cameraObject.AddComponent<Camera>();
            view = cameraObject.transform;
            view.position = new Vector3(2f, 1f, -10f);
            view.rotation = Quaternion.Euler(0f, 90f, 0f);
            spawner = made.Make("spawner").AddComponent<CameraSpawnTest>();
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
        }

        [Test]
        public void ThePrefabAppearsActiveWhereTheCameraStepsToOneUnitAhead()
        {
            GameObject prefab = made.Make("crate");
            prefab.transform.rotation = Quaternion.Euler(0f, 30f, 0f);
            prefab.SetActive(false);

            GameObject copy = spawner.Spawn(prefab);
            try
            {
                Assert.Less(Vector3.Distance(new Vector3(3f, 1f, -10f), view.position), 1e-4f);
                Assert.Less(Vector3.Distance(view.position, copy.transform.position), 1e-4f);
                Assert.AreEqual(Quaternion.identity, copy.transform.rotation);
                Assert.IsTrue(copy.activeSelf);
            }
            finally
            {
                Object.DestroyImmediate(copy);
            }
        }

        [Test]
        public void SomethingThatIsNotAGameObjectIsRejectedBeforeTheCameraMoves()
        {
            var texture = new Texture2D(2, 2);
            try
            {
                foreach (Object wrong in new Object[] { view, spawner, texture })
                {
                    Assert.Throws<InvalidCastException>(() => spawner.Spawn(wrong), wrong.GetType().Name);
                    Assert.AreEqual(new Vector3(2f, 1f, -10f), view.position);
                }
            }
            finally
            {
                Object.DestroyImmediate(texture);
            }
        }
    }
}
