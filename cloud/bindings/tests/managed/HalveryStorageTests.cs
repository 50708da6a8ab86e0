using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The storage and assets classes against the fake cloud, after a fresh
    // start of the client (the manager's tests end it). Every request's
    // delegates must be released exactly by its last callback.
    [TestFixture]
    public class HalveryStorageTests
    {
        const string Account = "account-1";
        static string s_ServerUrl;
        static GameObject s_Manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            if (s_ServerUrl != null)
                return;
            s_ServerUrl = CloudProbe.StartSignedIn(out s_Manager);
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void A_ValuesRoundTripAndHandlesAreReleasedAtTheEnd()
        {
            int open = HalveryHandles.Open;
            bool written = false;
            HalveryClientStorage.Set("score", "10", key => written = true, (key, error) => Assert.Fail("" + error),
                                     null, HalveryStorage.StorageUploadMode.Plain);
            Assert.AreEqual(open + 2, HalveryHandles.Open, "no handle for an absent resolver");
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => written));
            Assert.AreEqual(open, HalveryHandles.Open);
            Assert.AreEqual("10", CloudProbe.StorageValue(Account, "[my]/[client]/score"));

            string read = null;
            HalveryClientStorage.Get("score", (key, value) => read = value, (key, error) => read = "error " + error);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => read != null));
            Assert.AreEqual("10", read);
            Assert.AreEqual(open, HalveryHandles.Open);

            HalveryStorage.Error failure = 0;
            HalveryDistChannelStorage.Get("absent", (key, value) => { }, (key, error) => failure = error);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => failure != 0));
            Assert.AreEqual(HalveryStorage.Error.NotFound, failure);
            Assert.AreEqual(open, HalveryHandles.Open);
        }

        [Test]
        public void B_AConflictAsksTheResolverOnceAndEndsInOneSuccess()
        {
            CloudProbe.StoragePut(Account, "[my]/[client]/level", "server", "SDKv1");
            int open = HalveryHandles.Open;
            int resolved = 0, succeeded = 0;
            int openInResolver = -1;
            HalveryClientStorage.Set("level", "local", key => ++succeeded, (key, error) => Assert.Fail("" + error),
                                     (key, local, server) =>
                                     {
                                         ++resolved;
                                         openInResolver = HalveryHandles.Open;
                                         return local + "+" + server;
                                     },
                                     HalveryStorage.StorageUploadMode.Plain);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => succeeded == 1));
            Assert.AreEqual(1, resolved);
            Assert.AreEqual(open + 3, openInResolver, "the resolver's call releases nothing");
            Assert.AreEqual(open, HalveryHandles.Open);
            Assert.AreEqual("local+server", CloudProbe.StorageValue(Account, "[my]/[client]/level"));
        }

        [Test]
        public void C_TheDeprecatedWriteHandsBothValuesOver()
        {
            CloudProbe.StoragePut(Account, "[my]/[client]/old", "theirs", "SDKv1");
            string[] got = null;
            HalveryClientStorage.SetDeprecated("old", "mine", key => Assert.Fail("no success"),
                                               (key, error, local, server) =>
                                                   got = new[] { key, error.ToString(), local, server },
                                               HalveryStorage.StorageUploadMode.Compressed);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => got != null));
            CollectionAssert.AreEqual(new[] { "old", "Conflict", "mine", "theirs" }, got);
        }

        [Test]
        public void D_CompressedValuesAndAccountReads()
        {
            bool written = false;
            string text = new string('x', 300) + " end";
            HalveryClientStorage.SetDeprecated("packed", text, key => written = true, (k, e, a, b) => Assert.Fail("" + e),
                                               HalveryStorage.StorageUploadMode.Compressed);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => written));
            Assert.AreNotEqual(text, CloudProbe.StorageValue(Account, "[my]/[client]/packed"));
            string read = null;
            HalveryClientStorage.Get("packed", (key, value) => read = value, (key, error) => read = "" + error);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => read != null));
            Assert.AreEqual(text, read);

            CloudProbe.StoragePut("a1", "[my]/[client]/best", "x", "SDKv1");
            CloudProbe.StoragePut("a2", "[my]/[client]/best", "y", "SDKv1");
            Dictionary<string, string> values = null;
            HalveryClientStorage.GetByAccountId(new List<string> { "a1", "a2" }, "best", (key, v) => values = v,
                                                (key, error) => Assert.Fail("" + error));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => values != null));
            Assert.AreEqual(2, values.Count);
            Assert.AreEqual("x", values["a1"]);
            Assert.AreEqual("y", values["a2"]);
        }

        string FileUrl(string name)
        {
            return s_ServerUrl.Substring(0, s_ServerUrl.Length - 3) + "files/" + name;
        }

        [Test]
        public void E_AssetsLoadWithProgressAndReleaseTheirHandlesAtTheEnd()
        {
            CloudProbe.CloudScript("GET", "/api/assets/2.0/asset", 200,
                                   "{\"assets\":[{\"name\":\"a\",\"hash\":\"h1\",\"cdnURL\":\"" + FileUrl("a") +
                                   "\",\"size\":5,\"os\":\"linux\"}]}");
            CloudProbe.CloudScript("GET", "/files/a", 200, "alpha");
            int open = HalveryHandles.Open;
            Dictionary<string, string> paths = null;
            var progress = new List<double>();
            int openDuringProgress = -1;
            HalveryAssets.Load(new List<string> { "a" }, p => paths = p, (names, error) => Assert.Fail("" + error),
                               (loaded, pending, total, current) =>
                               {
                                   progress.Add(current);
                                   openDuringProgress = HalveryHandles.Open;
                               });
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => paths != null));
            Assert.AreEqual(open, HalveryHandles.Open);
            Assert.AreEqual(open + 3, openDuringProgress);
            Assert.AreEqual(5.0, progress[progress.Count - 1]);
            Assert.IsTrue(paths["a"].EndsWith("/assets_service/a"), paths["a"]);
            Assert.AreEqual(paths["a"], HalveryAssets.Get("a"));
            Assert.AreEqual("h1", HalveryAssets.GetChecksum("a"));
            Assert.AreEqual("", HalveryAssets.Get("never"));

            Dictionary<string, HalveryAssets.AssetInfo> described = null;
            HalveryAssets.LoadMetadata(new List<string> { "a" }, m => described = m, (n, e) => Assert.Fail("" + e));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => described != null));
            Assert.AreEqual(5, described["a"].size);
            Assert.AreEqual("linux", described["a"].os);
            Assert.AreEqual(open, HalveryHandles.Open);

            string[] failedNames = null;
            CloudProbe.CloudScript("GET", "/api/assets/2.0/asset", 500, "down");
            HalveryAssets.LoadMetadata(new List<string> { "b" }, m => Assert.Fail("no success"),
                                       (names, error) => failedNames = names);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => failedNames != null));
            CollectionAssert.AreEqual(new[] { "b" }, failedNames);
            Assert.AreEqual(open, HalveryHandles.Open);
        }
    }
}
