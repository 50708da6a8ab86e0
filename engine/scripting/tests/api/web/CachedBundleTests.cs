using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // WWW.LoadFromCacheOrDownload against the test host's server: the first
    // request downloads the bundle into the cache, the next reads it from there.
    [TestFixture]
    public class CachedBundleTests
    {
        const float kFrame = 0.02f;
        string m_Base;

        [SetUp]
        public void Begin()
        {
            m_Base = "http://127.0.0.1:" + WebProbe.WebStart();
            Caching.CleanCache();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Caching.CleanCache();
        }

        static void Finish(WWW request)
        {
            for (int i = 0; i < 1000 && !request.isDone; ++i)
            {
                LoopProbe.LoopRunFrames(1, kFrame);
                Thread.Sleep(5);
            }
            Assert.IsTrue(request.isDone);
            Assert.IsNull(request.error);
        }

        static string GreetingOf(WWW request)
        {
            AssetBundle bundle = request.assetBundle;
            Assert.IsNotNull(bundle);
            var greeting = (TextAsset)bundle.Load("greeting", typeof(TextAsset));
            string text = greeting.text;
            bundle.Unload(true);
            return text;
        }

        [Test]
        public void TheBundleIsDownloadedOnceAndThenComesFromTheCache()
        {
            string url = m_Base + "/bundle";
            int before = WebProbe.WebRequestCount();
            using (WWW first = WWW.LoadFromCacheOrDownload(url, 1))
            {
                Finish(first);
                Assert.AreEqual("hello", GreetingOf(first));
            }
            Assert.AreEqual(before + 1, WebProbe.WebRequestCount());

            using (WWW second = WWW.LoadFromCacheOrDownload(url, 1))
            {
                Finish(second);
                Assert.AreEqual("hello", GreetingOf(second));
            }
            Assert.AreEqual(before + 1, WebProbe.WebRequestCount(), "the second came from the cache");
        }

        [Test]
        public void ACachedRequestHandsOutOnlyItsBundle()
        {
            using (WWW request = WWW.LoadFromCacheOrDownload(m_Base + "/bundle", 2, 0))
            {
                Finish(request);
                LogProbe.LogStart();
                Assert.IsNull(request.bytes);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Assert.AreEqual("WWWCached data can only be accessed using the assetBundle property!",
                                LogProbe.LogEntryMessage(0));
                LogProbe.LogStop();
                request.assetBundle.Unload(true);
            }
        }
    }
}
