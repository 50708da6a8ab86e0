using System.Collections.Generic;
using System.Threading;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The plug-in's functions, recorded.
    public sealed class RecordingTwitter : ITwitterNative
    {
        public readonly List<string> calls = new List<string>();
        public void PostPhotoAndMessage(byte[] image, int count, string message) { calls.Add("Post " + count + " " + message); }
        public void Follow(string userId) { calls.Add("Follow " + userId); }
        public void Unfollow(string userId) { calls.Add("Unfollow " + userId); }
        public void CheckFriends() { calls.Add("CheckFriends"); }
        public string GetUserName() { return "bo"; }
        public string GetUserFullName() { return "Bo Last"; }
        public bool HasTwitterAccess() { calls.Add("HasTwitterAccess"); return true; }
        public void SetDelegates(Twitter.TwitterDelegate postSucceeded, Twitter.TwitterDelegate postFailed,
                                 Twitter.TwitterDelegate followSucceeded, Twitter.TwitterDelegate followFailed,
                                 Twitter.TwitterDelegate friends)
        {
            calls.Add("SetDelegates");
        }
    }

    // The Twitter script class: callbacks arrive on the plug-in's threads
    // and become event-bus events on the main thread.
    [TestFixture]
    public class TwitterTests
    {
        RecordingTwitter native;
        GameObject host;
        List<string> heard;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            Twitter.ResetForTests();
            native = new RecordingTwitter();
            Twitter.Native = native;
            host = new GameObject("Coroutines");
            host.AddComponent<CoroutineScheduler>();
            heard = new List<string>();
            foreach (string name in new[] { Twitter.PostSucceededEvent, Twitter.PostFailedEvent, Twitter.FollowedEvent,
                                            Twitter.UnfollowedEvent, Twitter.FollowFailedEvent, Twitter.FriendsUpdatedEvent })
            {
                string eventName = name;
                EventBus.AddListener(eventName, this, payload =>
                {
                    string text = eventName + "/" + payload.Count;
                    if (payload.Count > 0)
                        text += "/" + payload.Get<string>(0);
                    heard.Add(text + "@" + Thread.CurrentThread.ManagedThreadId);
                });
            }
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
            Twitter.ResetForTests();
            Twitter.Native = new TwitterNative();
            EventBus.Clear();
        }

        static void OnPluginThread(System.Action work)
        {
            var thread = new Thread(() => work());
            thread.Start();
            thread.Join();
        }

        [Test]
        public void CallbacksWaitForThePumpAndArriveInOrderOnTheMainThread()
        {
            OnPluginThread(() =>
            {
                Twitter.PostFailedDelegate("no_accounts");
                Twitter.PostFailedDelegate("");
                Twitter.PostSucceededDelegate("9001");
                Twitter.FollowFailed("permissions_revoked");
            });
            Assert.IsEmpty(heard);
            Twitter.BroadcastPending();
            int main = Thread.CurrentThread.ManagedThreadId;
            Assert.AreEqual(new[] {
                Twitter.PostFailedEvent + "/1/no_accounts@" + main,
                Twitter.PostFailedEvent + "/0@" + main,
                Twitter.PostSucceededEvent + "/0@" + main,
                Twitter.FollowFailedEvent + "/1/permissions_revoked@" + main,
            }, heard.ToArray());
            Twitter.BroadcastPending();
            Assert.AreEqual(4, heard.Count, "each event is broadcast once");
        }

        [Test]
        public void AFollowResultIsItsOwnEventAndRefreshesTheFriends()
        {
            OnPluginThread(() =>
            {
                Twitter.FollowSucceeded("twFollowed");
                Twitter.FollowSucceeded("something else");
            });
            Twitter.BroadcastPending();
            Assert.AreEqual(new[] { "twFollowed/0@" + Thread.CurrentThread.ManagedThreadId }, heard.ToArray());
            Assert.AreEqual(new[] { "CheckFriends", "CheckFriends" }, native.calls.ToArray());
        }

        [Test]
        public void FriendIdsBeyondThirtyTwoBitsBecomeZeroAndBadJsonKeepsTheOldIds()
        {
            OnPluginThread(() => Twitter.FriendsDelegate("{\"ids\": [501, 3000000000]}"));
            Assert.IsTrue(Twitter.IsFriend(501));
            Assert.IsTrue(Twitter.IsFriend(0));
            Assert.IsFalse(Twitter.IsFriend(502));
            Twitter.FriendsDelegate("not json");
            Assert.IsTrue(Twitter.IsFriend(501));
            Twitter.BroadcastPending();
            Assert.AreEqual(1, heard.Count);
            StringAssert.StartsWith(Twitter.FriendsUpdatedEvent + "/0", heard[0]);
        }

        [Test]
        public void DelegatesAreRegisteredOnceBeforeTheFirstCall()
        {
            Twitter.HasTwitterAccess();
            Twitter.Follow("501");
            Twitter.Unfollow("501");
            Assert.AreEqual(new[] { "SetDelegates", "HasTwitterAccess", "Follow 501", "Unfollow 501" }, native.calls.ToArray());
            Assert.AreEqual("bo", Twitter.GetUserName());
        }
    }
}
