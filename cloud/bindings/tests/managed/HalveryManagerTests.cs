using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The client's script side in one process, in order: a refused start,
    // the start, login and tokens, profile texts, analytics and app
    // tracking, then the teardown. NUnit runs the tests by name.
    [TestFixture]
    public class HalveryManagerTests
    {
        const string SessionPath = "/api/session/1/apps/client-1/sessions";
        static string s_ServerUrl;
        static readonly List<GameObject> s_Created = new List<GameObject>();

        [TestFixtureSetUp]
        public void StartCloud()
        {
            if (s_ServerUrl != null)
                return;
            s_ServerUrl = CloudProbe.CloudStart();
            HalveryManager.serverUrls[2] = s_ServerUrl;
            var settings = new HalveryAppSettings();
            settings.environment = (HalveryAppSettings.Environment)7; // selects the same server as 2
            settings.cachedUrlProtocol = true;
            HalveryManager.appSettingsOverride = settings;
        }

        static HalveryManager MakeManager(string name)
        {
            var gameObject = new GameObject(name);
            s_Created.Add(gameObject);
            return gameObject.AddComponent<HalveryManager>();
        }

        static HalveryAppCredentials Credentials(string secret)
        {
            var credentials = new HalveryAppCredentials();
            credentials.clientId = "client-1";
            credentials.clientSecret = secret;
            return credentials;
        }

        [Test]
        public void A_EmptySecretCallsNothingNative()
        {
            HalveryManager.appCredentialsOverride = Credentials("");
            int before = CloudProbe.CloudRequestsTotal();
            MakeManager("refused");
            Assert.IsFalse(HalveryManager.IsInitialized);
            Assert.AreEqual(0L, CloudProbe.IdentityAddress());
            HalveryAnalytics.LogEvent("dropped");
            CloudProbe.LoopRunFrames(3);
            Assert.AreEqual(before, CloudProbe.CloudRequestsTotal());
        }

        [Test]
        public void B_ManagerWakesAndInitialisesOnce()
        {
            HalveryManager.appCredentialsOverride = Credentials("secret-1");
            HalveryManager manager = MakeManager("cloud");
            Assert.IsTrue(HalveryManager.IsInitialized, "initialised when the component wakes");
            long identity = CloudProbe.IdentityAddress();
            Assert.AreNotEqual(0L, identity);
            Assert.IsTrue(manager.Initialize());
            HalveryManager.appCredentialsOverride = Credentials("another-secret");
            MakeManager("second");
            Assert.AreEqual(identity, CloudProbe.IdentityAddress(), "the first identity service stays");
            Assert.IsNotNull(manager.GetComponent<HalveryShutdownHook>());
        }

        // The settings' URL cache switch reaches the channel at the start;
        // off unless the settings say so.
        [Test]
        public void B_SettingsHandTheChannelsUrlCacheSwitchOverAtTheStart()
        {
            Assert.IsTrue(HalveryManager.IsInitialized);
            Assert.IsTrue(CloudProbe.ChannelUrlCacheSwitch());
            CloudProbe.ChannelUrlCacheReset();
            Assert.IsFalse(new HalveryAppSettings().cachedUrlProtocol);
        }

        [Test]
        public void C_LoginRaisesLoggedInAfterPumpedFramesAndTheTokenArrives()
        {
            bool loggedIn = false;
            string token = null;
            HalveryIdentity.SuccessHandler onLoggedIn = () => loggedIn = true;
            HalveryIdentity.AccessTokenHandler onToken = t => token = t;
            HalveryIdentity.LoggedIn += onLoggedIn;
            HalveryIdentity.AccessTokenReceived += onToken;
            try
            {
                HalveryIdentity.LoginByMethod(HalveryIdentity.LoginMethod.LoginSession);
                Assert.IsFalse(loggedIn, "nothing arrives before a frame");
                Assert.IsTrue(CloudProbe.RunFramesUntil(() => loggedIn));
                Assert.AreEqual(1, CloudProbe.CloudCount("POST", SessionPath));
                HalveryIdentity.FetchAccessToken();
                Assert.IsTrue(CloudProbe.RunFramesUntil(() => token != null));
                Assert.IsNotEmpty(token);
                Assert.AreEqual(CloudProbe.IdentityAccessToken(), token);
                Assert.IsTrue(HalveryIdentity.IsServiceAvailable(""));
            }
            finally
            {
                HalveryIdentity.LoggedIn -= onLoggedIn;
                HalveryIdentity.AccessTokenReceived -= onToken;
            }
        }

        [Test]
        public void D_ProfileTextsOverTheBufferArriveCutAndTerminated()
        {
            string nickname = new string('n', 5000);
            CloudProbe.CloudSetProfile("{\"publicAccountId\":\"pub-1\",\"personal\":{\"nickName\":\"" + nickname + "\"}}");
            bool loggedIn = false;
            HalveryIdentity.SuccessHandler onLoggedIn = () => loggedIn = true;
            HalveryIdentity.LoggedIn += onLoggedIn;
            try
            {
                HalveryIdentity.Logout();
                Assert.AreEqual(2, HalveryIdentity.GetStatus());
                HalveryIdentity.LoginByMethod(HalveryIdentity.LoginMethod.LoginSession);
                Assert.IsTrue(CloudProbe.RunFramesUntil(() => loggedIn));
            }
            finally
            {
                HalveryIdentity.LoggedIn -= onLoggedIn;
            }
            Assert.AreEqual(new string('n', 4095), HalveryIdentity.GetNickname());
            Assert.IsNull(HalveryIdentity.GetUserProfile(), "a cut profile text is not JSON");
            Assert.AreEqual("pub-1", HalveryIdentity.GetSharedAccountId());
            Assert.AreEqual(0, HalveryIdentity.GetStatus());
            Assert.AreEqual("halverydata/common/avatar/default_avatar.png", HalveryIdentity.GetAvatar(64));
            HalverySocialNetworkProfile social = HalveryIdentity.GetLoggedInSocialNetwork();
            Assert.AreEqual(HalverySocialNetworkProfile.SocialNetwork.None, social.socialNetwork);
            Assert.AreEqual("", HalveryIdentity.GetConfigurationParameter("absent"));
        }

        [Test]
        public void E_NicknameCheckReleasesThroughItsDelegates()
        {
            string failure = null;
            HalveryIdentity.ValidateNickname("Zed", true, (valid, message) => failure = "unexpected success",
                                             message => failure = message ?? "");
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => failure != null));
            Assert.AreNotEqual("unexpected success", failure, "the fake has no nickname route");
        }

        [Test]
        public void F_AnalyticsDropNumericParametersAndAppTrackingNamesTutorialSteps()
        {
            var parameters = new Dictionary<string, object>();
            parameters["a"] = "1";
            parameters["b"] = 2;
            HalveryAnalytics.LogEventWithParameters("e", parameters);
            for (int i = 0; i < 30; ++i)
                HalveryAnalytics.LogEvent("filler");
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => CloudProbe.CloudAnalyticsEvents().Contains("\ne a=1\n")),
                          CloudProbe.CloudAnalyticsEvents());

            HalveryAppTrack.TutorialPassed(9); // before initialise: nothing
            HalveryAppTrack.Initialize("apple", "client-1", "scheme", "bundle");
            HalveryAppTrack.TutorialPassed(0);
            HalveryAppTrack.TutorialPassed(3);
            HalveryAppTrack.Destroy();
            Assert.AreEqual("Tutorial_passed\nTutorial_passed_3\n", CloudProbe.TrackerEvents());
        }

        [Test]
        public void G_AgeQueryAnswersAndTheShortNameIsSix()
        {
            bool cancelled = false;
            HalveryAgeGenderQuery.Show(true, "Age?", (age, birth, gender) => Assert.Fail("closed"),
                                       () => cancelled = true);
            Assert.IsFalse(cancelled);
            CloudProbe.AgeQueryClose();
            Assert.IsTrue(cancelled);

            string answered = null;
            HalveryAgeGenderQuery.Show(false, "", (age, birth, gender) => answered = birth + " " + gender,
                                       () => Assert.Fail("answered"));
            CloudProbe.AgeQueryAnswer(5, 3, 1999, 2);
            Assert.AreEqual("1999-03-05 female", answered);
            Assert.AreEqual(6, HalveryHerdlink.GetDeviceShortName().Length);
        }

        [Test]
        public void H_UserRecordsFromNativeJson()
        {
            List<HalveryUser> users = HalveryUser.ParseList(
                "[{\"accountId\":\"a\",\"nickName\":\"\",\"socialNetworkProfiles\":[" +
                "{\"socialNetwork\":1,\"uid\":\"u1\",\"name\":\"a\",\"avatarUrl\":\"\"}," +
                "{\"socialNetwork\":4,\"uid\":\"u2\",\"name\":\"b\",\"avatarUrl\":\"\"}]}]");
            Assert.AreEqual(1, users.Count);
            Assert.AreEqual("b", users[0].GetDisplayName(0));
            Assert.AreEqual("", users[0].GetDisplayAvatar(1));
            Assert.AreEqual(HalverySocialNetworkProfile.SocialNetwork.KakaoTalk,
                            users[0].SocialNetworkProfiles[1].socialNetwork);
            Assert.AreEqual(0, HalveryUser.ParseList("{}").Count);
            var lonely = new HalveryUser();
            lonely.AvatarUrl = "own.png";
            Assert.AreEqual("own.png", lonely.GetDisplayAvatar(1));
        }

        [Test]
        public void Z_DestroyEndsTheClient()
        {
            HalveryManager.Destroy();
            Assert.IsFalse(HalveryManager.IsInitialized);
            Assert.AreEqual(0L, CloudProbe.IdentityAddress());
            foreach (GameObject gameObject in s_Created)
                Object.Destroy(gameObject);
            s_Created.Clear();
            CloudProbe.LoopRunFrames(1);
        }
    }
}
