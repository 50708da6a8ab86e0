using System;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The Facebook login flow over a recorded client library.
    [TestFixture]
    public class FacebookFlowTests
    {
        RecordingFacebookSdk sdk;
        GameObject host;
        FacebookFlow flow;
        LoopbackServer probe;
        Func<bool> savedReachable;
        string savedProbeAddress;
        IFacebookSdk savedSdk;
        readonly List<string> events = new List<string>();
        static readonly string[] EventNames =
        {
            FacebookFlow.LoginStartedEvent, FacebookFlow.LoginAnswerEvent, FacebookFlow.FirstLoginKey,
            FacebookFlow.LoggedInEvent, FacebookFlow.LoginRefusedEvent, FacebookFlow.LoginFailedEvent,
            FacebookFlow.LoginFinishedEvent, FacebookFlow.LoggedOutEvent, FacebookFlow.ProfileEvent
        };

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            savedReachable = GameUtility.NetworkReachable;
            savedProbeAddress = TimedRoutineFactory.ProbeAddress;
            GameUtility.NetworkReachable = () => true;
            probe = new LoopbackServer(Encoding.ASCII.GetBytes("ok"));
            TimedRoutineFactory.ProbeAddress = probe.Url("/ping?n=");
            sdk = new RecordingFacebookSdk();
            savedSdk = FacebookFlow.Sdk;
            FacebookFlow.Sdk = sdk;
            host = new GameObject("Facebook");
            flow = host.AddComponent<FacebookFlow>();
            events.Clear();
            foreach (string name in EventNames)
            {
                string captured = name;
                EventBus.AddListener(name, this, payload => events.Add(captured));
            }
        }

        [TearDown]
        public void End()
        {
            DestroyMadeObjects();
            probe.Dispose();
            GameUtility.NetworkReachable = savedReachable;
            TimedRoutineFactory.ProbeAddress = savedProbeAddress;
            FacebookFlow.Sdk = savedSdk;
            FacebookFlow.NotifyFirstLogin = null;
            LoadStepOrder.ResetToDefaults();
            SavedHighScore.ResetToDefaults();
            EventBus.Clear();
        }

        void DestroyMadeObjects()
        {
            OrvexEngine.Object.DestroyImmediate(host);
        }

        void Initialise()
        {
            flow.Init();
            Assert.AreEqual(1, sdk.inits);
        }

        [Test]
        public void TheFlowFillsItsLoaderSlot()
        {
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            Assert.Contains(flow, steps);
        }

        [Test]
        public void LogInTwiceSendsOneLogin()
        {
            Initialise();
            flow.LogIn();
            flow.LogIn();
            Assert.AreEqual(1, sdk.logins.Count);
            Assert.AreEqual(new[] { FacebookFlow.LoginStartedEvent }, events.ToArray());
            Assert.AreEqual(flow.permissions.Scope(), sdk.logins[0]);
        }

        [Test]
        public void WithoutInternetNoLoginIsSent()
        {
            Initialise();
            GameUtility.NetworkReachable = () => false;
            flow.LogIn();
            Assert.IsEmpty(sdk.logins);
            Assert.IsEmpty(events);
        }

        [Test]
        public void LogInBeforeInitialisationInitialisesThenLogsIn()
        {
            sdk.initAnswersAtOnce = false;
            flow.LogIn();
            Assert.IsEmpty(sdk.logins);
            Assert.IsTrue(Frames.RunUntil(() => sdk.pendingInit != null), "the set-up runs after the probe");
            Assert.IsEmpty(sdk.logins);
            sdk.initialized = true;
            sdk.pendingInit();
            Assert.IsTrue(Frames.RunUntil(() => sdk.logins.Count > 0));
            Frames.Run(3);
            Assert.AreEqual(1, sdk.logins.Count);
            Assert.AreEqual(new LoadResponse(true, true, string.Empty), flow.GetLoadResponse());
        }

        [Test]
        public void OfflineTheStepSucceedsWithoutSettingUpTheLibrary()
        {
            GameUtility.NetworkReachable = () => false;
            Assert.IsTrue(FoundationFixture.RunToEnd(flow.LoadRoutine()));
            Assert.AreEqual(new LoadResponse(true, true, string.Empty), flow.GetLoadResponse());
            Assert.AreEqual(0, sdk.inits);
        }

        [Test]
        public void ARestoredSessionTakesTheSuccessPathWithoutANewLogin()
        {
            FacebookFlow.RememberedLogin = true;
            sdk.loggedIn = true;
            Assert.IsTrue(FoundationFixture.RunToEnd(flow.LoadRoutine()));
            Assert.IsEmpty(sdk.logins);
            Assert.AreEqual(1, sdk.CallsTo("/me?").Count);
            Assert.IsTrue(flow.LoginAnswered);
            Assert.AreEqual(FacebookFlow.LoginFinishedEvent, events[events.Count - 1]);
            Assert.IsTrue(flow.GetLoadResponse().succeeded);
        }

        // The login's answer may come only after the start-up's steps: the
        // step waits five seconds of game time for it, then the login
        // finishes by itself.
        [Test]
        public void AnUnansweredRememberedLoginHoldsTheStepFiveGameSecondsAndFinishesLater()
        {
            FacebookFlow.RememberedLogin = true;
            int first = OrvexEngine.Tests.LoopProbe.LoopFrameCount();
            Assert.IsTrue(FoundationFixture.RunToEnd(flow.LoadRoutine()));
            double waited = (OrvexEngine.Tests.LoopProbe.LoopFrameCount() - first) * Frames.Step;
            Assert.That(waited, Is.InRange(FacebookFlow.RememberedLoginWait, FacebookFlow.RememberedLoginWait + 1.0));
            Assert.AreEqual(1, sdk.logins.Count);
            Assert.IsTrue(flow.GetLoadResponse().succeeded);
            Assert.IsFalse(flow.LoginAnswered);

            sdk.AnswerLogin(@"{""is_logged_in"": true}", true);
            Assert.IsTrue(flow.LoginAnswered);
            Assert.IsTrue(FacebookFlow.RememberedLogin);
            Assert.AreEqual(1, sdk.CallsTo("/me?").Count);
        }

        [Test]
        public void ARequestWhileLoggedOutStartsALoginInstead()
        {
            Initialise();
            flow.RequestProfile();
            flow.PostScore(10);
            Assert.IsEmpty(sdk.api);
            Assert.AreEqual(1, sdk.logins.Count);
        }

        [Test]
        public void ARefusedLoginForgetsTheLoginAndTheFailedAndFinishedEventsFollow()
        {
            Initialise();
            FacebookFlow.RememberedLogin = true;
            flow.LogIn();
            events.Clear();
            sdk.AnswerLogin(@"{""is_logged_in"": false}", false);
            Assert.IsFalse(FacebookFlow.RememberedLogin);
            Assert.AreEqual(1, sdk.logouts);
            Assert.AreEqual(new[] { FacebookFlow.LoginAnswerEvent, FacebookFlow.LoginRefusedEvent, FacebookFlow.LoginFailedEvent,
                                    FacebookFlow.LoginFinishedEvent }, events.ToArray());
            Assert.IsTrue(flow.LoginAnswered);
        }

        [TestCase(@"{""other"": 1}", TestName = "AnswerWithoutTheKeyOnlyEndsTheAttempt")]
        [TestCase(@"{""is_logged_in"": ""true""}", TestName = "AnswerWithATextValueOnlyEndsTheAttempt")]
        [TestCase(@"[1, 2]", TestName = "AnswerThatIsNotAnObjectOnlyEndsTheAttempt")]
        [TestCase(null, TestName = "AnswerWithoutTextOnlyEndsTheAttempt")]
        public void AnUnclearAnswerOnlyEndsTheAttempt(string answer)
        {
            Initialise();
            FacebookFlow.RememberedLogin = true;
            flow.LogIn();
            events.Clear();
            sdk.AnswerLogin(answer, false);
            Assert.AreEqual(new[] { FacebookFlow.LoginAnswerEvent, FacebookFlow.LoginFailedEvent, FacebookFlow.LoginFinishedEvent },
                            events.ToArray());
            Assert.IsTrue(FacebookFlow.RememberedLogin);
            Assert.AreEqual(0, sdk.logouts);
            flow.LogIn(); // the attempt is over: a new one may start
            Assert.AreEqual(2, sdk.logins.Count);
        }

        [Test]
        public void TheFirstLoginIsAnnouncedOnceAndTheCloudBindingToldWhenNoneWasRemembered()
        {
            int notified = 0;
            FacebookFlow.NotifyFirstLogin = () => ++notified;
            Initialise();
            for (int i = 0; i < 2; ++i)
            {
                flow.LogIn();
                sdk.AnswerLogin(@"{""is_logged_in"": true}", true);
                Assert.IsTrue(FacebookFlow.RememberedLogin);
            }
            Assert.AreEqual(1, events.FindAll(e => e == FacebookFlow.FirstLoginKey).Count);
            Assert.AreEqual(2, events.FindAll(e => e == FacebookFlow.LoggedInEvent).Count);
            Assert.AreEqual(2, events.FindAll(e => e == FacebookFlow.LoginFinishedEvent).Count);
            Assert.AreEqual(1, notified);
            Assert.AreEqual(2, sdk.CallsTo("/me?").Count, "the profile is asked after each login");
            Assert.AreEqual(2, sdk.CallsTo("/me/friends").Count);
        }

        void LogInWithProfile(string profile)
        {
            Initialise();
            flow.LogIn();
            sdk.AnswerLogin(@"{""is_logged_in"": true}", true);
            sdk.CallsTo("/me?")[0].callback(new FacebookResult(null, profile));
        }

        [Test]
        public void ThePostedScoreOnlyRaisesTheProfilesScore()
        {
            LogInWithProfile(@"{""id"": ""fb-1"", ""name"": ""Ann Example"", ""first_name"": ""Ann""}");
            Assert.AreEqual("fb-1", flow.LocalPlayerId);
            Assert.AreEqual("Ann", flow.LocalPlayerShortName);
            List<RecordingFacebookSdk.Call> scoreRequests = sdk.CallsTo("/fb-1/scores");
            Assert.AreEqual(1, scoreRequests.Count);
            scoreRequests[0].callback(new FacebookResult(null, @"{""data"": [{""score"": 80, ""application"": {""name"": ""Trevan Racing""}}]}"));
            Assert.AreEqual(80, flow.LocalPlayer.Score);

            flow.PostScore(50);
            Assert.AreEqual(80, flow.LocalPlayer.Score);
            flow.PostScore(90);
            Assert.AreEqual(90, flow.LocalPlayer.Score);
            List<RecordingFacebookSdk.Call> posts = sdk.CallsTo("/me/scores");
            Assert.AreEqual(2, posts.Count);
            Assert.AreEqual("POST", posts[0].method);
            Assert.AreEqual("score=50", Encoding.UTF8.GetString(posts[0].form.data));
        }

        [Test]
        public void ASavedBestAboveTheProfilesScoreIsPostedOnceTheScoreIsIn()
        {
            SavedHighScore.Get = () => 300;
            LogInWithProfile(@"{""id"": ""fb-1"", ""name"": ""Ann""}");
            Frames.Run(2);
            Assert.IsEmpty(sdk.CallsTo("/me/scores"), "waits for the profile's score");
            sdk.CallsTo("/fb-1/scores")[0].callback(new FacebookResult(null, @"{""data"": []}"));
            Assert.IsTrue(Frames.RunUntil(() => sdk.CallsTo("/me/scores").Count == 1));
            Assert.AreEqual("score=300", Encoding.UTF8.GetString(sdk.CallsTo("/me/scores")[0].form.data));
        }

        [Test]
        public void FriendsSplitIntoPlayingOnesAndLogOutClearsThem()
        {
            LogInWithProfile(@"{""id"": ""fb-1"", ""name"": ""Ann""}");
            sdk.CallsTo("/me/friends")[0].callback(new FacebookResult(null,
                @"{""data"": [{""id"": ""fb-2"", ""name"": ""Bo"", ""installed"": true}, {""id"": ""fb-3"", ""name"": ""Cy""}, {""name"": ""no id""}]}"));
            Assert.IsTrue(flow.FriendsReady);
            Assert.AreEqual(2, flow.CopyFriends().Count);
            Assert.AreEqual(new[] { "fb-2" }, flow.CopyPlayingFriends().ConvertAll(f => f.Id).ToArray());
            Assert.AreEqual(1, sdk.CallsTo("/fb-2/picture").Count);
            Assert.AreEqual(1, sdk.CallsTo("/fb-2/scores").Count);

            flow.LogOut(true);
            Assert.IsEmpty(flow.CopyFriends());
            Assert.IsEmpty(flow.CopyPlayingFriends());
            Assert.IsFalse(FacebookFlow.RememberedLogin);
            Assert.IsFalse(flow.LoginAnswered);
            Assert.AreEqual(FacebookFlow.LoggedOutEvent, events[events.Count - 1]);
        }

        [Test]
        public void TheLikeCheckNeedsAPageAndReadsTheList()
        {
            LogInWithProfile(@"{""id"": ""fb-1"", ""name"": ""Ann""}");
            Assert.IsEmpty(sdk.CallsTo("/me/likes"));
            Assert.IsFalse(flow.LikesPage());

            flow.pageId = "page-7";
            flow.CheckLikes();
            sdk.CallsTo("/me/likes/page-7")[0].callback(new FacebookResult(null, @"{""data"": []}"));
            Assert.IsFalse(flow.LikesPage());
            flow.CheckLikes();
            sdk.CallsTo("/me/likes/page-7")[1].callback(new FacebookResult(null, @"{""data"": [{""id"": ""page-7""}]}"));
            Assert.IsTrue(flow.LikesPage());
        }

        [Test]
        public void LoggedOutAndSignedOutTheLeaderboardHasOneRowWithTheSavedBest()
        {
            SavedHighScore.Get = () => 77;
            LeaderboardRow[] rows = flow.GetLeaderboardRows();
            Assert.AreEqual(1, rows.Length);
            Assert.IsTrue(rows[0].isLocalPlayer);
            Assert.AreEqual(77, rows[0].score);
            Assert.AreEqual(string.Empty, rows[0].id);
            Assert.IsNull(rows[0].picture);
        }

        [Test]
        public void SharingBroadcastsItsOutcome()
        {
            Initialise();
            var outcomes = new List<string>();
            EventBus.AddListener(FacebookFlow.ShareSucceededEvent, this, p => outcomes.Add("ok"));
            EventBus.AddListener(FacebookFlow.ShareFailedEvent, this, p => outcomes.Add("failed"));
            flow.Feed("https://example.test/", "name", "caption", "description", "", "");
            sdk.api[0].callback(new FacebookResult(null, ""));
            flow.Feed("https://example.test/", "name", "caption", "description", "", "");
            sdk.api[1].callback(new FacebookResult("denied", null));
            Assert.AreEqual(new[] { "ok", "failed" }, outcomes.ToArray());
        }

        // A client without file uploads gets the photo's message as a feed
        // post (the picture is not read), whose answer still ends the share.
        [Test]
        public void AClientWithoutFileUploadsGetsThePhotosMessageAsAFeedPost()
        {
            LogInWithProfile(@"{""id"": ""fb-1"", ""name"": ""Ann""}");
            sdk.offersFileUploads = false;
            var outcomes = new List<string>();
            EventBus.AddListener(FacebookFlow.ShareSucceededEvent, this, p => outcomes.Add("ok"));
            EventBus.AddListener(FacebookFlow.ShareFailedEvent, this, p => outcomes.Add("failed"));
            flow.UploadPhoto(null, "Ann raced!");
            List<RecordingFacebookSdk.Call> posts = sdk.api.FindAll(call => call.method == "POST");
            Assert.AreEqual(1, posts.Count);
            Assert.AreEqual(FacebookFlow.FeedPath, posts[0].path);
            Assert.AreEqual("message=Ann+raced%21", Encoding.UTF8.GetString(posts[0].form.data));
            posts[0].callback(new FacebookResult(null, @"{""id"": ""post-1""}"));
            Assert.AreEqual(new[] { "ok" }, outcomes.ToArray());
        }
    }
}
