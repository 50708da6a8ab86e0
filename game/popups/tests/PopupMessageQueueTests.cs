using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class PopupMessageQueueTests : PopupTest
    {
        PopupMessageQueue queue;

        [SetUp]
        public void Begin()
        {
            PopupMessageQueue.MessageRequest = message => Descriptor<RecordingPanel>(message);
            queue = objects.Make("queue").AddComponent<PopupMessageQueue>();
        }

        [TearDown]
        public void End()
        {
            PopupMessageQueue.MessageRequest = message => new QueuedMessageDescriptor(message);
            RecordListTable.Reset();
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        string ShownMessage()
        {
            return (string)OpenPanel<RecordingPanel>().received[0];
        }

        void CloseTop()
        {
            RecordingPanel top = OpenPanel<RecordingPanel>();
            Close(top, MenuPanel.AcceptResult);
            Assert.IsTrue(Frames.RunUntil(() => top == null));
        }

        [Test]
        public void MessagesShowOneAtATimeInTheOrderTheyCameAndLateOnesJoinTheRun()
        {
            queue.Enqueue("a");
            queue.Enqueue("b");
            var shown = new List<string>();
            Frames.Run(2);
            Assert.AreEqual(1, manager.OpenCount);
            shown.Add(ShownMessage());
            CloseTop();
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1, 10));
            shown.Add(ShownMessage());
            queue.Enqueue("c");
            Frames.Run(2);
            Assert.AreEqual(1, manager.OpenCount, "c waits for b");
            CloseTop();
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1, 10));
            shown.Add(ShownMessage());
            CloseTop();
            Frames.Run(3);
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, shown);
            Assert.AreEqual(0, manager.OpenCount);
            Assert.IsFalse(queue.busy);
        }

        // A queue of a track whose record list has messages under "message":
        // the first by its key in the string table, the second as it is.
        PopupMessageQueue ResultsQueue(string member)
        {
            GameUtility.SetPrefString("strings_en", "{\"msg_coins\": \"Collect coins\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            RecordListTable.Reset();
            RecordListTable.Instance.ParseRecords(Newtonsoft.Json.Linq.JObject.Parse(
                "{\"records\": [{\"message\": \"msg_coins\"}, {\"other\": \"x\"}, {\"message\": \"Swipe to steer\"}]}"));
            GameObject holder = objects.Make("results queue");
            holder.SetActive(false);
            var results = holder.AddComponent<PopupMessageQueue>();
            results.resultsRecordMember = member;
            holder.SetActive(true);
            return results;
        }

        List<string> ShowAll()
        {
            var shown = new List<string>();
            while (Frames.RunUntil(() => manager.OpenCount == 1, 10))
            {
                shown.Add(ShownMessage());
                CloseTop();
            }
            return shown;
        }

        [Test]
        public void TheRecordListsMessagesFollowTheResultsOnceThePopupsOverThemHaveClosed()
        {
            PopupMessageQueue results = ResultsQueue("message");
            EventBus.Broadcast(PopupEvents.AllClosed);
            Frames.Run(3);
            Assert.AreEqual(0, manager.OpenCount, "no messages before the results");
            EventBus.Broadcast(RaceSession.ResultsEvent);
            Frames.Run(3);
            Assert.AreEqual(0, manager.OpenCount, "the popups over the results close first");
            EventBus.Broadcast(PopupEvents.AllClosed);
            CollectionAssert.AreEqual(new[] { "Collect coins", "Swipe to steer" }, ShowAll());
            EventBus.Broadcast(PopupEvents.AllClosed);
            Frames.Run(3);
            Assert.AreEqual(0, manager.OpenCount, "shown once");
            Assert.IsFalse(results.busy);
        }

        [Test]
        public void AQueueNamingNoMemberShowsNothingAfterTheResults()
        {
            ResultsQueue("");
            EventBus.Broadcast(RaceSession.ResultsEvent);
            EventBus.Broadcast(PopupEvents.AllClosed);
            Frames.Run(3);
            Assert.AreEqual(0, manager.OpenCount);
        }

        [Test]
        public void ARequestWaitsWhileTheQueueShowsAMessage()
        {
            queue.Enqueue("a");
            Frames.Run(2);
            TemplateDescriptor request = Descriptor<RecordingPanel>("request");
            queue.Show(request);
            Frames.Run(3);
            Assert.AreEqual(0, request.instantiated);
            CloseTop();
            Assert.IsTrue(Frames.RunUntil(() => manager.OpenCount == 1, 10));
            Assert.AreEqual("request", ShownMessage());
            CloseTop();
            Frames.Run(2);
            Assert.IsFalse(queue.busy);
        }
    }
}
