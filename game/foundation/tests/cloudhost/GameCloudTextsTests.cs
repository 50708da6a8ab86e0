using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The game's cloud text fetch through the cloud client's storage, end to
    // end against the fake cloud.
    [TestFixture]
    public class GameCloudTextsTests
    {
        GameObject manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out manager);
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            Object.Destroy(manager);
            CloudProbe.LoopRunFrames(1);
        }

        static IEnumerator Wait(Coroutine fetch, System.Action done)
        {
            yield return fetch;
            done();
        }

        [Test]
        public void FetchedTextsAreStoredUnderTheirNames()
        {
            CloudProbe.StoragePut("account-1", "[my]/[client]/text_5Fnews", "Fresh news", "SDKv1");
            FoundationServices.CloudTexts = new HalveryCloudTexts();
            Assert.IsTrue(FoundationServices.CloudTexts.IsInitialised);
            Assert.IsTrue(FoundationServices.CloudTexts.IsUserOnline);
            PersistentCoroutineHost host = PersistentCoroutineHost.Get();
            bool done = false;
            var names = new List<string> { "text_news", "text_missing" };
            host.StartCoroutine(Wait(GameUtility.FetchCloudTexts(names, host), () => done = true));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => done));
            Assert.AreEqual("Fresh news", GameUtility.GetPrefString("news"));
            Assert.AreEqual("", GameUtility.GetPrefString("missing"));
            Assert.AreEqual(2, CloudProbe.CloudCount("GET", "/api/storage/1.0/state"));
        }
    }
}
