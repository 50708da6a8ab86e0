using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // Actor proxies and requests, the player's mailbox and the push
    // registration against the fake cloud, after a fresh signed-in start.
    [TestFixture]
    public class HalveryMessagingTests
    {
        const string Actor = "/api/rooms/1.0/actor/room";
        static GameObject s_Manager;

        [TestFixtureSetUp]
        public void StartSignedIn()
        {
            CloudProbe.StartSignedIn(out s_Manager);
        }

        [TestFixtureTearDown]
        public void End()
        {
            HalveryActorProxy.Destroy();
            HalveryMailbox.Cleanup();
            HalveryManager.Destroy();
            Object.Destroy(s_Manager);
            CloudProbe.LoopRunFrames(1);
        }

        [Test]
        public void A_RequestsOnAnExistingActorRaiseTheirEvents()
        {
            int open = HalverySelfHandles.Open;
            CloudProbe.CloudScript("GET", Actor + "-7", 200,
                                   "{\"ownerAccountId\":\"o\",\"entitySize\":3,\"properties\":{\"k\":\"v\"}}");
            CloudProbe.CloudScript("GET", Actor + "-7/message", 200,
                                   "{\"messages\":[{\"cursor\":\"c1\",\"message\":{\"class\":\"chat\",\"id\":\"m1\"," +
                                   "\"from\":\"f\",\"content\":\"hi\",\"timestamp\":5000,\"mood\":\"good\"}}]}");
            CloudProbe.CloudScript("POST", Actor + "-7/message", 200,
                                   "{\"id\":\"q1\",\"response\":{\"class\":\"chat\",\"id\":\"r1\",\"from\":\"room\"," +
                                   "\"content\":\"yes\",\"extra\":\"dropped\"}}");

            var proxy = new HalveryActorProxy("room", "rooms", "7", "", System.IntPtr.Zero, System.IntPtr.Zero,
                                              ProxyKind.Existing);
            Assert.AreNotEqual(System.IntPtr.Zero, proxy.Descriptor.nativeHandle);

            var query = new HalveryActorQueryRequest(proxy);
            var events = new List<string>();
            query.StateChanged += (r, s) => events.Add("state " + s);
            query.Completed += r => events.Add("completed");
            Assert.IsTrue(query.Start());
            Assert.IsFalse(query.Start(), "a pending request does not start again");
            Assert.AreEqual(HalveryActorProxy.Error.RequestPending, query.Error);
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => query.IsDone));
            CollectionAssert.AreEqual(new[] { "state Pending", "state Done", "completed" }, events);
            Assert.AreEqual("o", query.Info.ownerAccountId);
            Assert.AreEqual(3, query.Info.messageCount);
            Assert.AreEqual("v", query.Info.properties["k"]);
            Assert.IsNull(query.Info.relations);
            Assert.AreEqual(1, CloudProbe.CloudCount("GET", Actor + "-7"));
            Assert.IsTrue(query.Start(), "a finished request starts again");
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => query.IsDone));
            Assert.AreEqual(2, CloudProbe.CloudCount("GET", Actor + "-7"));

            var fetch = new HalveryActorMessageFetchRequest(proxy);
            Assert.AreEqual(50u, fetch.Count);
            fetch.Direction = (HalveryActorMessageFetchRequest.FetchDirection)7;
            Assert.AreEqual(HalveryActorMessageFetchRequest.FetchDirection.Backward, fetch.Direction);
            bool changed = false;
            proxy.MessagesChanged += p => changed = true;
            fetch.Start();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => fetch.IsDone));
            Assert.IsTrue(changed);
            Assert.AreEqual(1, proxy.Messages.Count);
            Assert.AreEqual("m1", proxy.Messages[0].messageId);
            Assert.AreEqual(5, proxy.Messages[0].timestamp);
            Assert.AreEqual("good", proxy.Messages[0].metadata["mood"]);

            var question = new MailboxMessage("?");
            var ask = new HalveryActorMessageAskRequest(proxy, question);
            var order = new List<string>();
            ask.Sent += r => order.Add("sent " + question.messageId);
            ask.Completed += r => order.Add("completed");
            ask.Start();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => ask.IsDone));
            CollectionAssert.AreEqual(new[] { "sent q1", "completed" }, order);
            Assert.AreEqual("yes", ask.Reply.content);
            Assert.IsNull(ask.Reply.metadata, "members beside the message fields are dropped from a reply");

            var empty = new HalveryActorMessageTellRequest(proxy, new MailboxMessage(""));
            HalveryActorProxy.Error failure = HalveryActorProxy.Error.None;
            empty.Failed += (r, e) => failure = e;
            empty.Start();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => empty.IsDone));
            Assert.AreEqual(HalveryActorProxy.Error.BadRequest, failure);

            foreach (var disposable in new System.IDisposable[] { query, fetch, ask, empty, proxy })
                disposable.Dispose();
            Assert.AreEqual(open, HalverySelfHandles.Open, "disposing releases every id");
        }

        [Test]
        public void B_ARemoteActorIsCreatedAndDeleted()
        {
            CloudProbe.CloudScript("POST", Actor, 201, "{\"id\":\"42\"}");
            CloudProbe.CloudScript("DELETE", Actor + "-42", 205, "");
            var proxy = new HalveryActorProxy("room", "rooms", ProxyKind.ToCreate);
            var create = new HalveryCreateActorRequest(proxy);
            create.Permissions["friend"] = HalveryActorProxy.Permission.Read;
            var second = new HalveryCreateActorRequest(proxy);
            create.Start();
            second.Start();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => create.IsDone && second.IsDone));
            Assert.AreEqual(HalveryActorProxy.Error.None, create.Error);
            Assert.AreEqual("42", proxy.Descriptor.actorId);
            Assert.AreNotEqual(System.IntPtr.Zero, proxy.Descriptor.nativeHandle);

            var delete = new HalveryDeleteActorRequest(proxy);
            bool deleted = false;
            delete.Completed += r => deleted = true;
            delete.Start();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => deleted));
            Assert.AreEqual(1, CloudProbe.CloudCount("DELETE", Actor + "-42"));
            proxy.Dispose();
        }

        [Test]
        public void C_PushRegistrationCompletesOncePerRequest()
        {
            CloudProbe.CloudScript("POST", "/api/push/1.0/register", 200, "");
            int succeeded = 0;
            HalveryNotificationService.SuccessHandler onSuccess = () => ++succeeded;
            HalveryNotificationService.RegisterSucceeded += onSuccess;
            HalveryNotificationService.Initialize("token-1");
            HalveryNotificationService.RegisterDevice();
            HalveryNotificationService.RegisterDevice();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => succeeded == 2));
            Assert.AreEqual(2, CloudProbe.CloudCount("POST", "/api/push/1.0/register"));

            CloudProbe.CloudScript("POST", "/api/push/1.0/unregister", 403, "denied");
            string failure = null;
            HalveryNotificationService.ErrorHandler onFailure = (code, text) => failure = code + " " + text;
            HalveryNotificationService.UnregisterFailed += onFailure;
            HalveryNotificationService.UnregisterDevice();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => failure != null));
            Assert.AreEqual("403 denied", failure);
            HalveryNotificationService.RegisterSucceeded -= onSuccess;
            HalveryNotificationService.UnregisterFailed -= onFailure;
        }

        [Test]
        public void D_TheMailboxSyncsErasesAndReleasesItsHandles()
        {
            CloudProbe.CloudScript("GET", "/api/messaging/1.0/actor/u/message/unread", 200,
                                   "{\"messages\":[{\"cursor\":\"c1\",\"message\":{\"class\":\"mail\",\"id\":\"m1\"," +
                                   "\"from\":\"f\",\"content\":\"hello\",\"timestamp\":-2000}}]}");
            CloudProbe.CloudScript("GET", "/api/messaging/1.0/actor/u/message/c1", 204, "");
            HalveryMailbox.Initialize();
            Assert.AreEqual(HalveryMailbox.State.Idle, HalveryMailbox.GetState());
            Assert.AreEqual(0, HalveryMailbox.GetMessages().Count);
            List<MailboxMessage> received = null;
            HalveryMailbox.MessagesReceivedHandler onReceived = list => received = list;
            HalveryMailbox.MessagesReceived += onReceived;
            HalveryMailbox.Sync();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => HalveryMailbox.GetState() == HalveryMailbox.State.Synced));
            HalveryMailbox.MessagesReceived -= onReceived;
            Assert.AreEqual(1, received.Count);
            Assert.AreEqual(-2, received[0].timestamp);
            Assert.AreEqual("hello", HalveryMailbox.GetMessages()[0].content);

            int open = HalveryHandles.Open;
            HalveryMailbox.ErrorCode error = HalveryMailbox.ErrorCode.NoStatus;
            bool called = false;
            HalveryMailbox.Erase("", () => Assert.Fail("no success"), e =>
            {
                error = e;
                called = true;
            });
            Assert.IsTrue(called, "refused before Erase returns");
            Assert.AreEqual(HalveryMailbox.ErrorCode.InvalidRequest, error);
            Assert.AreEqual(open, HalveryHandles.Open);

            CloudProbe.CloudScript("DELETE", "/api/messaging/1.0/actor/u/message", 200, "");
            bool erased = false;
            HalveryMailbox.Erase("m1", () => erased = true, e => Assert.Fail("" + e));
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => erased));
            Assert.AreEqual(0, HalveryMailbox.GetMessages().Count);
            Assert.AreEqual(open, HalveryHandles.Open);
        }
    }
}
