using System.Collections.Generic;
using System.Runtime.InteropServices;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The friends and friends-store classes (after the other fixtures: the
    // login leaves a stored session) against the fake cloud's friends
    // routes, after a fresh start of the client. Tests run in name order:
    // the store first, then the requests that replace the native client.
    [TestFixture]
    public class HalveryUserFriendsTests
    {
        static GameObject s_Manager;

        [DllImport("__Internal")]
        static extern void _halvery_setSocialNetworks(int[] networks, int count);
        [DllImport("__Internal")]
        static extern void _halvery_friends_destroy();

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out s_Manager);
            CloudProbe.FriendsServe("acc-c:Cee\nacc-a:Ay\nacc-b:Bee");
            _halvery_setSocialNetworks(new int[0], 0);
        }

        [TestFixtureTearDown]
        public void End()
        {
            _halvery_setSocialNetworks(new int[0], 0);
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void A_StoreLookups()
        {
            HalveryFriends.Initialize();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => HalveryFriendsStore.GetFriends(null).Count == 3));
            List<HalveryUser> all = HalveryFriendsStore.GetFriends(null);
            CollectionAssert.AreEqual(new[] { "acc-a", "acc-b", "acc-c" },
                                      all.ConvertAll(user => user.AccountId));
            Assert.AreEqual("Bee", HalveryFriendsStore.GetFriend("acc-b").NickName);
            HalveryUser unknown = HalveryFriendsStore.GetFriend("nobody");
            Assert.IsNotNull(unknown, "a default user, never null");
            Assert.IsTrue(string.IsNullOrEmpty(unknown.AccountId));
            Assert.AreEqual(1, HalveryFriendsStore.GetFriends(new List<string> { "acc-a", "acc-c" }).Count);
            Assert.AreEqual(0, HalveryFriendsStore.GetSocialNetworkFriends(
                                   HalverySocialNetworkProfile.SocialNetwork.Facebook, 0, null).Count);
        }

        [Test]
        public void B_IsConnectedWithoutANetworkErrsBeforeReturning()
        {
            int open = HalveryHandles.Open;
            var calls = new List<string>();
            HalveryFriends.IsConnected(HalverySocialNetworkProfile.SocialNetwork.None,
                                       (account, social, network) => calls.Add("success"),
                                       (account, social, network, error) =>
                                           calls.Add(error + " " + network + " " + account.socialNetwork + " " +
                                                     social.socialNetwork + " '" + social.uid + "'"));
            CollectionAssert.AreEqual(new[] { "InvalidSocialNetwork None None None ''" }, calls);
            Assert.AreEqual(open, HalveryHandles.Open, "both handles released");
        }

        [Test]
        public void C_ARunningConnectAnswersConnectInProgress()
        {
            CloudProbe.FriendsDeclineFacebook();
            _halvery_setSocialNetworks(new[] { 1 }, 1);
            _halvery_friends_destroy(); // the next connect makes a client for Facebook
            int open = HalveryHandles.Open;
            var calls = new List<string>();
            HalveryFriends.ConnectSuccessHandler success = profile => calls.Add("connected");
            HalveryFriends.ConnectErrorHandler failure = (network, error) => calls.Add(error + " " + network);
            HalveryFriends.Connect(HalverySocialNetworkProfile.SocialNetwork.Facebook, success, failure);
            HalveryFriends.Connect(HalverySocialNetworkProfile.SocialNetwork.Facebook, success, failure);
            CollectionAssert.AreEqual(new[] { "ConnectInProgress Facebook" }, calls);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => calls.Count == 2));
            Assert.AreEqual("ConnectFailed Facebook", calls[1], "the running connection ends with its own call");
            Assert.AreEqual(open, HalveryHandles.Open);
        }

        [Test]
        public void D_ANumericUidReadsAsNull()
        {
            HalverySocialNetworkProfile profile =
                HalverySocialNetworkProfile.FromJson("{\"uid\":42,\"name\":\"n\",\"avatarUrl\":\"a\",\"socialNetwork\":2}");
            Assert.IsNull(profile.uid);
            Assert.AreEqual("n", profile.name);
            Assert.AreEqual("a", profile.avatarUrl);
            Assert.AreEqual(HalverySocialNetworkProfile.SocialNetwork.SinaWeibo, profile.socialNetwork);
        }

        [Test]
        public void E_GetFriendsAnswersInTheUpdate()
        {
            int open = HalveryHandles.Open;
            List<HalveryUser> friends = null;
            HalveryFriends.GetFriends(list => friends = list, error => Assert.Fail("" + error));
            Assert.IsNull(friends);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => friends != null));
            CollectionAssert.AreEqual(new[] { "acc-c", "acc-a", "acc-b" }, friends.ConvertAll(user => user.AccountId),
                                      "the server's order");
            Assert.AreEqual("Cee", friends[0].NickName);
            Assert.AreEqual(open, HalveryHandles.Open);
        }
    }
}
