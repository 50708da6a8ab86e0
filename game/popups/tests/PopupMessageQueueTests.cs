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
