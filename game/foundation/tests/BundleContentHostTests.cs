using System.Collections.Generic;
using NUnit.Framework;

namespace Game.Tests
{
    // The configured content host: only an HTTPS address switches remote
    // bundles on; its certificate file reaches the engine's requests.
    [TestFixture]
    public class BundleContentHostTests
    {
        List<string> trusted;
        System.Action<string> engineTrust;

        [SetUp]
        public void Begin()
        {
            trusted = new List<string>();
            engineTrust = BundleContentHost.TrustCAFile;
            BundleContentHost.TrustCAFile = path => trusted.Add(path);
            BundleSettings.BundlesEnabled = false;
            BundleSettings.ContentHostOnMachine = false;
            FoundationServices.BundleCache = new WwwBundleCache();
        }

        [TearDown]
        public void End()
        {
            BundleContentHost.TrustCAFile = engineTrust;
            FoundationServices.BundleCache = new WwwBundleCache();
            BundleSettings.BundlesEnabled = false;
            BundleSettings.ContentHostOnMachine = false;
            BundleSettings.ContentBase = "https://content.trevan-games.example/bundles/";
        }

        [Test]
        public void TheLocalCloudsHostSwitchesBundlesOnAndIsTrusted()
        {
            Assert.IsTrue(BundleContentHost.Configure("https://127.0.0.1:47443/api/bundles", "cloud-ca.pem"));
            Assert.IsTrue(BundleSettings.BundlesEnabled);
            Assert.IsTrue(BundleSettings.ContentHostOnMachine);
            Assert.AreEqual("https://127.0.0.1:47443/api/bundles/", BundleSettings.ContentBase);
            Assert.AreEqual(new[] { "cloud-ca.pem" }, trusted.ToArray());
            Assert.IsInstanceOf<EngineBundleCache>(FoundationServices.BundleCache, "the engine's versioned cache");
            Assert.AreEqual("https://127.0.0.1:47443/api/bundles/characters/rider_a.bundle",
                            BundleDownloader.BundleUrl("characters", "rider_a"));
        }

        [Test]
        public void AnotherHostIsNotOnTheMachineAndNoFileMeansTheSystemsTrustOnly()
        {
            Assert.IsTrue(BundleContentHost.Configure("https://127.0.0.1.example/bundles/", ""));
            Assert.IsTrue(BundleSettings.BundlesEnabled);
            Assert.IsFalse(BundleSettings.ContentHostOnMachine);
            Assert.AreEqual(0, trusted.Count);
        }

        [Test]
        public void APlainOrEmptyAddressChangesNothing()
        {
            foreach (string address in new[] { "http://127.0.0.1:47443/api/bundles/", "", null, "https://",
                                               "file:///bundles/" })
            {
                Assert.IsFalse(BundleContentHost.Configure(address, "cloud-ca.pem"), address ?? "null");
            }
            Assert.IsFalse(BundleSettings.BundlesEnabled);
            Assert.IsInstanceOf<WwwBundleCache>(FoundationServices.BundleCache);
            Assert.AreEqual("https://content.trevan-games.example/bundles/", BundleSettings.ContentBase);
            Assert.AreEqual(0, trusted.Count);
        }

        // What the host sends that is no bundle, and what it does not have,
        // fail the engine cache's request with a text the downloader gives up
        // on for the run.
        [Test]
        public void TheEngineCacheNamesAnAnswerThatIsNoBundleAndAMissingOne()
        {
            using (var host = new ContentHost())
            {
                host.Serve("/bundles/characters/damaged.bundle", "only text where the bundle belongs");
                var cache = new EngineBundleCache();
                cache.CleanCache();
                using (IBundleRequest damaged = cache.Request(host.Url("/bundles/characters/damaged.bundle"), 3))
                using (IBundleRequest missing = cache.Request(host.Url("/bundles/characters/missing.bundle"), 3))
                {
                    Assert.IsTrue(Frames.RunUntil(() => damaged.isDone && missing.isDone, 600));
                    Assert.AreEqual(EngineBundleCache.NoBundleError, damaged.error);
                    Assert.IsNull(damaged.bundle);
                    StringAssert.Contains("not found", missing.error);
                    Assert.IsNull(missing.bundle);
                }
                cache.CleanCache();
            }
        }
    }
}
