using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A prefab out of its own bundle: the callback is answered once, with
    // null on every failure.
    [TestFixture]
    public class BundlePrefabLoaderTests
    {
        bool bundlesEnabled;
        string contentBase;
        List<GameObject> answers;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            bundlesEnabled = BundleSettings.BundlesEnabled;
            contentBase = BundleSettings.ContentBase;
            answers = new List<GameObject>();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            BundleSettings.BundlesEnabled = bundlesEnabled;
            BundleSettings.ContentBase = contentBase;
        }

        [TestCase(true, 404, "failed")]
        [TestCase(true, 200, "holds no prefab")]
        [TestCase(false, 0, "failed")]
        public void AFailedLoadAnswersNullOnce(bool remote, int status, string logged)
        {
            using (var server = new LoopbackServer(new byte[] { 1, 2, 3, 4 }, status))
            {
                BundleSettings.BundlesEnabled = remote;
                BundleSettings.ContentBase = server.Url("/");
                BundlePrefabLoader.StartLoadPrefab("Kart", "kart_red", answers.Add);
                Assert.IsTrue(Frames.RunUntil(() => answers.Count > 0));
                Frames.Run(3);
                Assert.AreEqual(1, answers.Count);
                Assert.IsNull(answers[0]);
                Assert.AreEqual(1, FoundationFixture.Logged(0, logged));
                Assert.AreEqual(remote, server.requests > 0, "only remote bundles come from the server");
            }
        }

        [Test]
        public void AddressesUseTheLowerCasedNameAndTheVariant()
        {
            BundleSettings.BundlesEnabled = true;
            BundleSettings.ContentBase = "http://127.0.0.1:9/";
            Assert.AreEqual("http://127.0.0.1:9/prefabs/kart/kart_red.bundle", BundlePrefabLoader.GetBundleUrl("Kart", "kart_red"));
            BundleSettings.BundlesEnabled = false;
            StringAssert.EndsWith("/kart/kart_red.bundle", BundlePrefabLoader.GetBundleUrl("Kart", "kart_red"));
            StringAssert.StartsWith("file://", BundlePrefabLoader.GetBundleUrl("Kart", "kart_red"));
        }

        [Test]
        public void ACombinedNameWithoutAVariantAnswersNull()
        {
            BundlePrefabLoader.StartLoadPrefabByParts("kart", answers.Add);
            CollectionAssert.AreEqual(new GameObject[] { null }, answers);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "names no bundle and variant"));
        }
    }
}
