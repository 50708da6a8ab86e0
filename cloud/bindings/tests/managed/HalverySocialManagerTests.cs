using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The social manager's script side: answers reach the caller's delegates
    // inside the client's update, and both handles are released.
    [TestFixture]
    public class HalverySocialManagerTests
    {
        [DllImport("__Internal")]
        static extern void _halvery_update(float elapsedSeconds);
        [DllImport("__Internal")]
        static extern void _halvery_social_set_social_network_global_parameters(string parametersText);

        [TestFixtureSetUp]
        public void Register()
        {
            var gameObject = new GameObject("social");
            gameObject.AddComponent<HalverySocialManager>();
        }

        static List<string> s_Calls;

        static void Update()
        {
            _halvery_update(0.02f);
        }

        [Test]
        public void ShareToAnUnconfiguredNetworkFailsInTheNextUpdate()
        {
            s_Calls = new List<string>();
            var request = new SharingRequest { text = "hello" };
            HalverySocialManager.Share(request, SocialService.Twitter,
                                       (postId, service) => s_Calls.Add("success " + service),
                                       (error, service) => s_Calls.Add(error + " " + service));
            Assert.AreEqual(0, s_Calls.Count, "answers wait for the update");
            Update();
            CollectionAssert.AreEqual(new[] { "Failed Twitter" }, s_Calls);
            Update();
            Assert.AreEqual(1, s_Calls.Count);
        }

        [Test]
        public void ShareAnswersByStatus()
        {
            s_Calls = new List<string>();
            HalverySocialManager.ShareSuccessCallback success = (postId, service) => s_Calls.Add("posted " + postId);
            HalverySocialManager.ErrorCallback failure = (error, service) => s_Calls.Add(error + " " + service);
            var table = new[] { 0, 1, 2, 7 };
            foreach (int status in table)
            {
                IntPtr successHandle = HalveryHandles.Pin(success);
                IntPtr errorHandle = HalveryHandles.Pin(failure);
                CloudProbe.SocialDeliverShare(status, (int)SocialService.Facebook, "p-" + status,
                                              successHandle.ToInt64(), errorHandle.ToInt64());
                Update();
            }
            CollectionAssert.AreEqual(new[] { "Cancelled Facebook", "posted p-1", "Failed Facebook", "Failed Facebook" },
                                      s_Calls);
        }

        [Test]
        public void AppRequestToAnUnconfiguredNetworkFails()
        {
            s_Calls = new List<string>();
            HalverySocialManager.SendAppRequest(0, new List<string>(), "t", "m", SocialService.Weibo,
                                                service => s_Calls.Add("sent " + service),
                                                (error, service) => s_Calls.Add(error + " " + service));
            Update();
            CollectionAssert.AreEqual(new[] { "Failed Weibo" }, s_Calls);
        }

        [Test]
        public void GlobalParametersRoundTrip()
        {
            HalverySocialManager.SetSocialNetworkGlobalParameters(new Dictionary<string, string>());
            Assert.AreEqual(0, HalverySocialManager.GetSocialNetworkGlobalParameters().Count);
            var parameters = new Dictionary<string, string> { { "permission_request_birthday", "false" }, { "a", "b" } };
            HalverySocialManager.SetSocialNetworkGlobalParameters(parameters);
            CollectionAssert.AreEquivalent(parameters, HalverySocialManager.GetSocialNetworkGlobalParameters());
            // A text that is not an object keeps the parameters in force.
            _halvery_social_set_social_network_global_parameters("not json");
            CollectionAssert.AreEquivalent(parameters, HalverySocialManager.GetSocialNetworkGlobalParameters());
            HalverySocialManager.SetSocialNetworkGlobalParameters(new Dictionary<string, string>());
        }
    }
}
