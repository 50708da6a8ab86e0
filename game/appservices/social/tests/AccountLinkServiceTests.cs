using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The account link service against a local HTTP server, and the score
    // sync of its linking routine with both networks' services present.
    [TestFixture]
    public class AccountLinkServiceTests
    {
        GameObject host;
        AccountLinkService service;
        LoopbackServer server;
        string savedRegistration, savedLinks;
        System.Func<bool> savedServiceReachable;

        const string LinksAnswer =
            @"[{""facebook_id"": ""fb-2"", ""gamecenter_id"": ""G2""}, {""facebook_id"": ""fb-9"", ""gamecenter_id"": ""G3""}]";

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            savedRegistration = AccountLinkService.RegistrationUrl;
            savedLinks = AccountLinkService.LinksUrl;
            savedServiceReachable = AccountLinkService.NetworkReachable;
            AccountLinkService.NetworkReachable = () => true;
            host = new GameObject("AccountLink");
            service = host.AddComponent<AccountLinkService>();
        }

        [TearDown]
        public void End()
        {
            OrvexEngine.Object.DestroyImmediate(host);
            if (server != null)
                server.Dispose();
            server = null;
            AccountLinkService.RegistrationUrl = savedRegistration;
            AccountLinkService.LinksUrl = savedLinks;
            AccountLinkService.NetworkReachable = savedServiceReachable;
            LoadStepOrder.ResetToDefaults();
            SavedHighScore.ResetToDefaults();
        }

        void Serve(string body, int status = 200)
        {
            if (server != null)
                server.Dispose();
            server = new LoopbackServer(Encoding.UTF8.GetBytes(body), status);
            AccountLinkService.RegistrationUrl = server.Url("/register");
            AccountLinkService.LinksUrl = server.Url("/links");
        }

        static List<FacebookPlayer> FacebookFriends(params string[] ids)
        {
            return new List<string>(ids).ConvertAll(id => new FacebookPlayer { Id = id, Name = "F " + id });
        }

        static List<GameCenterPlayer> GameCenterFriends(params string[] ids)
        {
            return new List<string>(ids).ConvertAll(id => new GameCenterPlayer("G " + id, id, null));
        }

        void LoadLinks(string answer)
        {
            Serve(answer);
            int before = server.requests;
            service.RequestLinks(new List<AccountLinkService.FriendId> { new AccountLinkService.FriendId("G2", 0) });
            Assert.IsTrue(Frames.RunUntil(() => server.requests > before && !service.IsRequesting));
        }

        [Test]
        public void MergeBeforeTheLinksIsEmpty()
        {
            Assert.IsEmpty(service.MergeFriends(FacebookFriends("fb-2"), GameCenterFriends("G2")));
        }

        [Test]
        public void ALinkedGameCenterFriendAppearsOnceAsTheFacebookEntryAfterTheUnlinkedOnes()
        {
            LoadLinks(LinksAnswer);
            Assert.IsTrue(service.LinksLoaded);
            List<SocialPlayer> merged = service.MergeFriends(FacebookFriends("fb-2", "fb-4", "fb-2"),
                                                             GameCenterFriends("G2", "G3", "G5"));
            // G3's link names a Facebook friend the player does not have: G3 stays.
            Assert.AreEqual(new[] { "G3", "G5", "fb-2", "fb-4" }, merged.ConvertAll(p => p.Id).ToArray());
            Assert.IsInstanceOf<FacebookPlayer>(merged[2]);
        }

        [Test]
        public void AnUnreadableAnswerLeavesTheLinksAsTheyWere()
        {
            LoadLinks("<html>not a list</html>");
            Assert.IsFalse(service.LinksLoaded);
            Assert.IsEmpty(service.MergeFriends(FacebookFriends("fb-2"), GameCenterFriends("G2")));

            LoadLinks(LinksAnswer);
            LoadLinks(@"{""facebook_id"": ""fb-4""}");
            Assert.AreEqual(new[] { "fb-2" },
                            service.MergeFriends(FacebookFriends("fb-2"), GameCenterFriends("G2")).ConvertAll(p => p.Id).ToArray());
        }

        [TestCase("https://links.example.test/links", true)]
        [TestCase("http://127.0.0.1:8080/links", true)]
        [TestCase("http://localhost:8080/links", true)]
        [TestCase("http://links.example.test/links", false)]
        [TestCase("ftp://127.0.0.1/links", false)]
        [TestCase("file:///etc/passwd", false)]
        [TestCase("not an address", false)]
        [TestCase(null, false)]
        public void OnlyHttpsOrTheLoopbackAddressIsCalled(string url, bool allowed)
        {
            Assert.AreEqual(allowed, AccountLinkService.IsAllowedAddress(url));
        }

        [Test]
        public void ARefusedAddressSendsNothing()
        {
            Serve("[]");
            AccountLinkService.LinksUrl = "http://127.0.0.2.example.test/links";
            LogProbe.LogStart();
            try
            {
                service.RequestLinks(new List<AccountLinkService.FriendId>());
                Frames.Run(10);
                Assert.AreEqual(0, server.requests);
                Assert.AreEqual(1, FoundationFixture.Logged(0, "refused address"));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        static string Body(WebForm form)
        {
            return Encoding.UTF8.GetString(form.data);
        }

        [Test]
        public void TheFormsCarryTheIdsNotYetSentAndEveryFriend()
        {
            Assert.AreEqual("facebook_id=fb-1&gamecenter_id=G1&user_number=-1", Body(AccountLinkService.RegistrationForm("fb-1", "G1")));
            Assert.AreEqual("user_number=-1", Body(AccountLinkService.RegistrationForm("", null)));
            PersistentDataSerialization.SetInt(AccountLinkService.FacebookIdSentKey, 1);
            AccountLinkService.UserNumber = 7;
            Assert.AreEqual("gamecenter_id=G1&user_number=7", Body(AccountLinkService.RegistrationForm("fb-1", "G1")));

            var friends = new List<AccountLinkService.FriendId>
            {
                new AccountLinkService.FriendId("G2", 0), new AccountLinkService.FriendId("fb-2", 1),
                new AccountLinkService.FriendId("G3", 0)
            };
            Assert.AreEqual("gamecenter_id=G2&facebook_id=fb-2&gamecenter_id=G3", Body(AccountLinkService.LinksForm(friends)));
        }

        [Test]
        public void TheRegistrationAnswerStoresTheUserNumber()
        {
            Assert.IsFalse(AccountLinkService.Registered);
            Assert.AreEqual(-1, AccountLinkService.UserNumber);
            Serve(@"{""status"": ""ok"", ""message"": """", ""user_number"": 42}");
            service.SetGameCenterId("G1");
            Assert.IsTrue(Frames.RunUntil(() => AccountLinkService.Registered));
            Assert.AreEqual(42, AccountLinkService.UserNumber);
        }

        [Test]
        public void TheAddressNamesBothRoutes()
        {
            StringAssert.StartsWith("https://", AccountLinkAddress.BuiltIn);
            AccountLinkService.UseAddress("https://links.example.test/api/accountlink/");
            Assert.AreEqual("https://links.example.test/api/accountlink/register", AccountLinkService.RegistrationUrl);
            Assert.AreEqual("https://links.example.test/api/accountlink/links", AccountLinkService.LinksUrl);
        }

        [Test]
        public void OfflineTheServiceAsksNothingAndSaysSoOnce()
        {
            Serve(LinksAnswer);
            AccountLinkService.NetworkReachable = () => false;
            LogProbe.LogStart();
            try
            {
                service.SetGameCenterId("G1");
                Assert.IsTrue(FoundationFixture.RunToEnd(service.LoadRoutine()));
                Assert.AreEqual(new LoadResponse(true, true, string.Empty), service.GetLoadResponse());
                Frames.Run(10);
                Assert.AreEqual(0, server.requests);
                Assert.IsFalse(AccountLinkService.Registered);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "link service is not asked"));
                Assert.AreEqual(0, FoundationFixture.Logged(0, "AccountLinkService"));
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        // A service that cannot be reached is the device's connection lost:
        // the failure is said once as a plain line, not as an error.
        [Test]
        public void AServiceThatCannotBeReachedIsSaidWithoutAnError()
        {
            LogProbe.LogStart();
            try
            {
                Serve("{}");
                server.Dispose();
                server = null;
                for (int i = 0; i < 2; ++i)
                {
                    service.SetGameCenterId("G1");
                    Assert.IsTrue(Frames.RunUntil(() => !service.IsRequesting));
                }
                Assert.AreEqual(1, FoundationFixture.Logged(3, "the link service failed"));
                Assert.AreEqual(0, FoundationFixture.Logged(0, "the link service failed"));
                Assert.IsFalse(AccountLinkService.Registered);
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        // Each failed request after the first says nothing more; an answer
        // ends the failure, and a later one is said again.
        [Test]
        public void AFailingServiceLogsOneErrorUntilItAnswersAgain()
        {
            LogProbe.LogStart();
            try
            {
                Serve("{}", 500);
                for (int i = 0; i < 3; ++i)
                {
                    int before = server.requests;
                    service.SetGameCenterId("G1");
                    Assert.IsTrue(Frames.RunUntil(() => server.requests > before && !service.IsRequesting));
                }
                Assert.AreEqual(1, FoundationFixture.Logged(0, "the link service failed"));
                Assert.IsFalse(AccountLinkService.Registered);

                Serve(@"{""status"": ""ok"", ""message"": """", ""user_number"": 5}");
                service.SetGameCenterId("G1");
                Assert.IsTrue(Frames.RunUntil(() => AccountLinkService.Registered));
                Assert.AreEqual(1, FoundationFixture.Logged(3, "answers again"));

                Serve("{}", 500);
                int last = server.requests;
                service.SetGameCenterId("G1");
                Assert.IsTrue(Frames.RunUntil(() => server.requests > last && !service.IsRequesting));
                Assert.AreEqual(2, FoundationFixture.Logged(0, "the link service failed"));
                Assert.AreEqual(5, AccountLinkService.UserNumber);
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        [Test]
        public void TheStepSucceedsAtOnceAndTheLinkingGoesOn()
        {
            Serve(LinksAnswer);
            Assert.IsTrue(FoundationFixture.RunToEnd(service.LoadRoutine()));
            Assert.AreEqual(new LoadResponse(true, true, string.Empty), service.GetLoadResponse());
            Assert.IsTrue(Frames.RunUntil(() => service.LinksLoaded), "no network waits: the links are asked at once");
        }

        // Both networks in: Game Center's local score 120, Facebook's 150.
        [TestCase(100, new string[] { "ReportScore scores 150" }, new string[0], TestName = "BestBelowBothTheFacebookScoreGoesToGameCenterAndTheBestStays")]
        [TestCase(130, new string[] { "ReportScore scores 130" }, new[] { "score=130" }, TestName = "BestAboveOneGoesToBoth")]
        public void TheLinkingRoutineKeepsBothNetworksInStep(int best, string[] toGameCenter, string[] toFacebook)
        {
            int saved = 0;
            WithBothNetworksSignedIn("G1//!!//120", () => saved, value => saved = value, (native, sdk) =>
            {
                saved = best;
                Assert.IsTrue(FoundationFixture.RunToEnd(service.LinkingRoutine()));
                Assert.AreEqual(toGameCenter, native.CallsStarting("ReportScore").ToArray());
                Assert.AreEqual(toFacebook,
                                sdk.CallsTo("/me/scores").ConvertAll(c => Encoding.UTF8.GetString(c.form.data)).ToArray());
                Assert.AreEqual(best, saved);
                Assert.IsTrue(Frames.RunUntil(() => service.LinksLoaded));
            });
        }

        // A fresh Game Center player has no score and never gets one: the
        // sync gives up after five game seconds, sends nothing, and the
        // links are still asked.
        [Test]
        public void AMissingNetworkScoreEndsTheSyncAndTheLinksAreStillAsked()
        {
            int saved = 70;
            WithBothNetworksSignedIn(null, () => saved, value => saved = value, (native, sdk) =>
            {
                int postedBefore = sdk.CallsTo("/me/scores").Count;
                int first = LoopProbe.LoopFrameCount();
                Assert.IsTrue(FoundationFixture.RunToEnd(service.LinkingRoutine()));
                double waited = (LoopProbe.LoopFrameCount() - first) * Frames.Step;
                Assert.That(waited, Is.InRange(SocialScoreSync.ScoreWaitSeconds, SocialScoreSync.ScoreWaitSeconds + 1.0));
                Assert.IsEmpty(native.CallsStarting("ReportScore"));
                Assert.AreEqual(postedBefore, sdk.CallsTo("/me/scores").Count);
                Assert.AreEqual(70, saved);
                Assert.IsTrue(Frames.RunUntil(() => service.LinksLoaded));
            });
        }

        // Game Center's player Ann (with her score when one is given, and her
        // friend Bo) and Facebook's fb-1, whose best is 150, both signed in;
        // the saved best read and written through get and set.
        void WithBothNetworksSignedIn(string gameCenterScore, System.Func<int> get, System.Action<int> set,
                                      System.Action<RecordingGameCenter, RecordingFacebookSdk> test)
        {
            Serve("[]");
            var native = new RecordingGameCenter { authenticated = true };
            var sdk = new RecordingFacebookSdk();
            GameCenterManager.Native = native;
            IFacebookSdk savedSdk = FacebookFlow.Sdk;
            FacebookFlow.Sdk = sdk;
            var gameCenterHost = new GameObject("StaticUtils");
            var facebookHost = new GameObject("Facebook");
            System.Func<bool> savedReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            try
            {
                GameCenterManager manager = gameCenterHost.AddComponent<GameCenterManager>();
                FacebookFlow flow = facebookHost.AddComponent<FacebookFlow>();
                SavedHighScore.Get = get;
                SavedHighScore.Set = set;
                manager.SendMessage("PlayerInformation", "G1//!!//Ann");
                if (gameCenterScore != null)
                    manager.SendMessage("ScoreForPlayer", gameCenterScore);
                manager.SendMessage("FriendsInformation", "[[]][[G2//!!//Bo");
                flow.Init();
                flow.LogIn();
                sdk.AnswerLogin(@"{""is_logged_in"": true}", true);
                sdk.CallsTo("/me?")[0].callback(new FacebookResult(null, @"{""id"": ""fb-1"", ""name"": ""Ann""}"));
                sdk.CallsTo("/fb-1/scores")[0].callback(new FacebookResult(null,
                    @"{""data"": [{""score"": 150, ""application"": {""name"": ""Trevan Racing""}}]}"));
                sdk.CallsTo("/me/friends")[0].callback(new FacebookResult(null, @"{""data"": []}"));
                native.calls.Clear();
                test(native, sdk);
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(gameCenterHost);
                OrvexEngine.Object.DestroyImmediate(facebookHost);
                GameCenterManager.Native = new GameCenterNative();
                FacebookFlow.Sdk = savedSdk;
                LoaderServices.AuthenticateLocalPlayer = null;
                GameUtility.NetworkReachable = savedReachable;
            }
        }
    }
}
