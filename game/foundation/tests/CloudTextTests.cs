using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Single texts fetched from the cloud storage into the text store.
    [TestFixture]
    public class CloudTextTests
    {
        enum StorageError
        {
            None,
            NotFound,
        }

        sealed class TestCloudTexts : ICloudTextStorage
        {
            public bool online = true;
            public Action<Action<Dictionary<string, string>>, Action<string[], Enum>> answer;
            public int requests;

            public bool IsInitialised { get { return true; } }
            public bool IsUserOnline { get { return online; } }

            public void RequestValues(List<string> names, Action<Dictionary<string, string>> success,
                                      Action<string[], Enum> error, Action other)
            {
                ++requests;
                answer(success, error);
            }
        }

        TestCloudTexts cloud;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            cloud = new TestCloudTexts();
            FoundationServices.CloudTexts = cloud;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            FoundationFixture.Reset();
        }

        static bool Fetch(params string[] names)
        {
            bool done = false;
            var list = new List<string>(names);
            var host = PersistentCoroutineHost.Get();
            host.StartCoroutine(Wait(GameUtility.FetchCloudTexts(list, host), () => done = true));
            return Frames.RunUntil(() => done);
        }

        static System.Collections.IEnumerator Wait(OrvexEngine.Coroutine fetch, Action done)
        {
            yield return fetch;
            done();
        }

        [Test]
        public void FetchedTextsAreStoredUnderTheirNames()
        {
            cloud.answer = (success, error) => success(new Dictionary<string, string> {
                { "text_news", "Fresh" }, { "text_event", "Race day" },
            });
            Assert.IsTrue(Fetch("text_news", "text_event"));
            Assert.AreEqual("Fresh", GameUtility.GetPrefString("news"));
            Assert.AreEqual("Race day", GameUtility.GetPrefString("event"));
            Assert.IsTrue(GameUtility.Instance.IsIdle());
        }

        [Test]
        public void ErrorsAreLoggedPerNameAndReleaseTheWaitingFetch()
        {
            cloud.answer = (success, error) => error(new[] { "text_a", "text_b" }, StorageError.NotFound);
            Assert.IsTrue(Fetch("text_a", "text_b"));
            Assert.AreEqual(2, FoundationFixture.Logged(0, "NotFound"));
            cloud.answer = (success, error) => error(new string[0], StorageError.NotFound);
            Assert.IsTrue(Fetch("text_c"));
            Assert.IsTrue(GameUtility.Instance.IsIdle());
        }

        [Test]
        public void NothingIsAskedWhileTheUserIsOffline()
        {
            cloud.online = false;
            Assert.IsTrue(Fetch("text_a"));
            Assert.AreEqual(0, cloud.requests);
        }
    }
}
