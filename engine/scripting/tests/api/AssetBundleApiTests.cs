using System;
using System.Collections;
using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Asset bundles written by the data builder, created from memory and read
    // at once or through requests the frame loop completes.
    [TestFixture]
    public class AssetBundleApiTests
    {
        AssetBundle m_Bundle;

        static bool RunFramesUntil(Func<bool> condition)
        {
            return CoroutineOperationTests.RunFramesUntil(condition);
        }

        AssetBundle LoadBundle()
        {
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(BundleProbe.BundleBytes(0));
            Assert.IsNotNull(request);
            Assert.IsTrue(RunFramesUntil(() => request.isDone));
            Assert.AreEqual(1f, request.progress);
            m_Bundle = request.assetBundle;
            Assert.IsNotNull(m_Bundle);
            return m_Bundle;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (m_Bundle != null)
                m_Bundle.Unload(true);
            m_Bundle = null;
        }

        [Test]
        public void LoadFindsTheLowerCaseNameAndTheTypeDecides()
        {
            AssetBundle bundle = LoadBundle();
            var greeting = bundle.Load("GREETING", typeof(TextAsset)) as TextAsset;
            Assert.IsNotNull(greeting);
            Assert.AreEqual("greeting", greeting.name);
            Assert.AreSame(greeting, bundle.Load("Greeting"));
            Assert.AreSame(greeting, bundle.mainAsset);
            Assert.IsNull(bundle.Load("missing", typeof(TextAsset)));
            Assert.IsNull(bundle.Load("greeting", typeof(Mesh)), "an object of another type is not the one asked for");
            Assert.Throws<NullReferenceException>(() => bundle.Load("greeting", null));
        }

        [Test]
        public void LoadAllListsTheObjectsOfTheTypeAndIsEmptyForAnAbsentOne()
        {
            AssetBundle bundle = LoadBundle();
            Object[] texts = bundle.LoadAll(typeof(TextAsset));
            Assert.AreEqual(2, texts.Length);
            Object[] meshes = bundle.LoadAll(typeof(Mesh));
            Assert.IsNotNull(meshes);
            Assert.AreEqual(0, meshes.Length);
        }

        [Test]
        public void TextStopsAtTheZeroByteWhileBytesKeepsEverything()
        {
            var greeting = (TextAsset)LoadBundle().Load("greeting", typeof(TextAsset));
            Assert.AreEqual("hello", greeting.text);
            Assert.AreEqual("hello", greeting.ToString());
            byte[] bytes = greeting.bytes;
            Assert.AreEqual(11, bytes.Length);
            Assert.AreEqual(0, bytes[5]);
            Assert.AreEqual((byte)'d', bytes[10]);
        }

        [Test]
        public void TheBundleIsNullUntilTheRequestIsDone()
        {
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(BundleProbe.BundleBytes(0));
            Assert.IsFalse(request.isDone, "bundles are made in the frame loop");
            Assert.IsNull(request.assetBundle);
            Assert.IsTrue(RunFramesUntil(() => request.isDone));
            m_Bundle = request.assetBundle;
            Assert.IsNotNull(m_Bundle);
        }

        [Test]
        public void DamagedBytesGiveADoneRequestWithoutABundle()
        {
            LogProbe.LogStart();
            foreach (int kind in new[] { 1, 2 })
            {
                AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(BundleProbe.BundleBytes(kind));
                Assert.IsNotNull(request, "kind " + kind);
                Assert.IsTrue(request.isDone, "kind " + kind);
                Assert.AreEqual(1f, request.progress, "kind " + kind);
                Assert.IsNull(request.assetBundle, "kind " + kind);
            }
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            Assert.AreEqual("Asset bundle is incomplete", LogProbe.LogEntryMessage(0));
            Assert.AreEqual("Error parsing asset bundle", LogProbe.LogEntryMessage(1));
            Assert.IsNull(AssetBundle.CreateFromMemory(null));
        }

        [Test]
        public void ABundleCutAfterItsHeaderEndsWithoutABundle()
        {
            LogProbe.LogStart();
            AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(BundleProbe.BundleBytes(3));
            Assert.IsTrue(RunFramesUntil(() => request.isDone));
            Assert.IsNull(request.assetBundle);
        }

        [Test]
        public void ARequestAwaitedInACoroutineHandsOverItsObject()
        {
            var gameObject = new GameObject("bundle loader");
            try
            {
                var script = gameObject.AddComponent<BundleLoadingScript>();
                script.StartCoroutine(script.LoadGreeting(BundleProbe.BundleBytes(0)));
                Assert.IsTrue(RunFramesUntil(() => script.loaded != null || script.failed));
                Assert.IsFalse(script.failed);
                m_Bundle = script.bundle;
                Assert.AreEqual("hello", script.loaded.text);
                Assert.IsTrue(script.requestDone);
            }
            finally
            {
                Object.DestroyImmediate(gameObject);
            }
        }

        [Test]
        public void AssetOfARequestLoadsTheObjectEvenBeforeTheRequestIsDone()
        {
            AssetBundle bundle = LoadBundle();
            AssetBundleRequest request = bundle.LoadAsync("Notes", typeof(TextAsset));
            Assert.IsNotNull(request);
            var notes = request.asset as TextAsset;
            Assert.IsNotNull(notes);
            Assert.AreEqual("plain notes", notes.text);
            Assert.IsTrue(RunFramesUntil(() => request.isDone));
            Assert.AreSame(notes, request.asset);
        }

        [Test]
        public void AnUnloadedBundleRaisesLikeAnyDeadObject()
        {
            AssetBundle bundle = LoadBundle();
            AssetBundleRequest request = bundle.LoadAsync("notes", typeof(TextAsset));
            Assert.IsTrue(RunFramesUntil(() => request.isDone));
            bundle.Unload(true);
            m_Bundle = null;
            Assert.Throws<NullReferenceException>(() => bundle.Load("greeting", typeof(TextAsset)));
            Assert.Throws<NullReferenceException>(() => { Object asset = request.asset; });
        }

        [Test]
        public void CleaningACacheWithoutAFolderDeletesNothing()
        {
            Caching.CleanCache();
            Assert.IsFalse(Caching.CleanCache());
        }
    }

    public class BundleLoadingScript : MonoBehaviour
    {
        public AssetBundle bundle;
        public TextAsset loaded;
        public bool requestDone;
        public bool failed;

        public IEnumerator LoadGreeting(byte[] bytes)
        {
            AssetBundleCreateRequest create = AssetBundle.CreateFromMemory(bytes);
            yield return create;
            bundle = create.assetBundle;
            if (bundle == null)
            {
                failed = true;
                yield break;
            }
            AssetBundleRequest request = bundle.LoadAsync("greeting", typeof(TextAsset));
            yield return request;
            requestDone = request.isDone;
            loaded = request.asset as TextAsset;
            failed = loaded == null;
        }
    }
}
