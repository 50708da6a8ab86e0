using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The offline and online matchmakers' script classes against the fake
    // cloud, signed in.
    [TestFixture]
    public class HalveryMatchmakerTests
    {
        const string Attributes = "/api/matchmaking/1.0/attributes";
        static GameObject s_Manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out s_Manager);
            HalveryOfflineMatchmaker.Initialize();
            HalveryOnlineMatchmaker.Initialize();
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void EmptyAttributesAreStoredWithoutAskingTheService()
        {
            int before = CloudProbe.CloudCount("POST", Attributes);
            int open = HalveryHandles.Open;
            HalveryOfflineMatchmaker.ResultCode? result = null;
            HalveryOfflineMatchmaker.SetAttributes(new Dictionary<string, object>(), code => result = code);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => result.HasValue));
            Assert.AreEqual(HalveryOfflineMatchmaker.ResultCode.Success, result.Value);
            Assert.AreEqual(before, CloudProbe.CloudCount("POST", Attributes));
            Assert.AreEqual(open, HalveryHandles.Open);
        }

        [Test]
        public void AttributesAndMatchedUsersComeBackTyped()
        {
            CloudProbe.CloudScript("POST", Attributes, 200, "{}");
            CloudProbe.CloudScript("GET", Attributes, 200, "{\"attributes\":{\"a\":3,\"s\":\"x\"}}");
            CloudProbe.CloudScript("POST", "/api/matchmaking/1.0/match/m", 200, "{\"accounts\":[{\"id\":\"A\"}]}");
            var written = new Dictionary<string, object> { { "a", 3 }, { "s", "x" }, { "n", null } };
            HalveryOfflineMatchmaker.ResultCode? stored = null;
            Dictionary<string, object> read = null;
            string[] matched = null;
            HalveryOfflineMatchmaker.SetAttributes(written, code => stored = code);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => stored.HasValue));
            HalveryOfflineMatchmaker.GetAttributes((code, attributes) => read = attributes);
            HalveryOfflineMatchmaker.MatchUsers("m", written, (code, ids) => matched = ids, 2);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => read != null && matched != null));
            Assert.AreEqual(HalveryOfflineMatchmaker.ResultCode.Success, stored.Value);
            Assert.AreEqual(3L, read["a"]);
            Assert.AreEqual("x", read["s"]);
            Assert.IsFalse(read.ContainsKey("n"));
            CollectionAssert.AreEqual(new[] { "A" }, matched);
        }

        [Test]
        public void AJoinBeyondThirtySecondsIsRefusedAndAnEmptyLobbyListIsEmpty()
        {
            CloudProbe.CloudScript("GET", "/api/matchmaking/1.0/lobby", 200, "{\"lobbyRooms\":[]}");
            int open = HalveryHandles.Open;
            HalveryOnlineMatchmaker.Response? refused = null;
            string[] joined = null;
            string[] lobbies = null;
            HalveryOnlineMatchmaker.JoinLobby("lobby", 31, (response, ids, flow) =>
            {
                refused = response;
                joined = ids;
            });
            HalveryOnlineMatchmaker.FetchLobbies((response, names) => lobbies = names);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => refused.HasValue && lobbies != null));
            Assert.AreEqual(5, refused.Value.code);
            Assert.AreEqual("Timeout value 31 is not valid. The maximum allowed timeout is 30 seconds.",
                            refused.Value.message);
            Assert.AreEqual(0, joined.Length);
            Assert.AreEqual(0, lobbies.Length);
            Assert.AreEqual(open, HalveryHandles.Open);
        }

        [Test]
        public void ANullHandlerPinsNothingAndItsResultIsDropped()
        {
            int open = HalveryHandles.Open;
            bool called = false;
            HalveryOfflineMatchmaker.SetAttributes(new Dictionary<string, object>(), null);
            HalveryOfflineMatchmaker.GetAttributes((code, attributes) => called = true);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => called));
            CloudProbe.LoopRunFrames(5);
            Assert.AreEqual(open, HalveryHandles.Open);
        }
    }
}
