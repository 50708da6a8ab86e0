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
        }

        [TearDown]
        public void End()
        {
            BundleContentHost.TrustCAFile = engineTrust;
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
            Assert.AreEqual("https://content.trevan-games.example/bundles/", BundleSettings.ContentBase);
            Assert.AreEqual(0, trusted.Count);
        }
    }
}
