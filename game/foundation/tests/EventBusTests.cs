using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class EventBusTests
    {
        const string Name = "test.event";
        readonly List<string> calls = new List<string>();

        sealed class Recorder
        {
            readonly List<string> calls;
            readonly string label;

            public Recorder(List<string> calls, string label)
            {
                this.calls = calls;
                this.label = label;
            }

            public void Heard(EventPayload payload)
            {
                calls.Add(label);
            }
        }

        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            calls.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            EventBus.Clear();
        }

        [Test]
        public void UnknownNamesCallNothingAndLogNothing()
        {
            EventBus.Broadcast("nobody.listens", 1, "x");
            EventBus.RemoveListenersOf(new object());
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void HasListenersFollowsAddingAndRemovingOwners()
        {
            var first = new Recorder(calls, "a");
            var second = new Recorder(calls, "b");
            Assert.IsFalse(EventBus.HasListeners(Name));
            EventBus.AddListener(Name, first, first.Heard);
            EventBus.AddListener(Name, second, second.Heard);
            Assert.IsTrue(EventBus.HasListeners(Name));
            Assert.IsFalse(EventBus.HasListeners("other.event"));
            EventBus.RemoveListenersOf(first);
            Assert.IsTrue(EventBus.HasListeners(Name));
            EventBus.RemoveListenersOf(second);
            Assert.IsFalse(EventBus.HasListeners(Name));
            EventBus.AddListener(Name, first, first.Heard);
            EventBus.Clear();
            Assert.IsFalse(EventBus.HasListeners(Name));
        }

        [Test]
        public void AListenerTwiceRunsTwiceAndItsOwnerRemovesBoth()
        {
            var owner = new Recorder(calls, "a");
            EventBus.AddListener(Name, owner, owner.Heard);
            EventBus.AddListener(Name, owner, owner.Heard);
            EventBus.Broadcast(Name);
            CollectionAssert.AreEqual(new[] { "a", "a" }, calls);
            EventBus.RemoveListenersOf(owner);
            EventBus.Broadcast(Name);
            Assert.AreEqual(2, calls.Count);
        }

        [Test]
        public void RemovalTakesTheLastEqualListenerSoSharedListenersStay()
        {
            // Two owners register one and the same listener: removing the
            // first owner's takes the later copy, the other keeps running.
            var target = new Recorder(calls, "shared");
            var first = new object();
            var second = new object();
            EventBus.AddListener(Name, first, target.Heard);
            EventBus.AddListener(Name, second, target.Heard);
            EventBus.RemoveListenersOf(first);
            EventBus.Broadcast(Name);
            CollectionAssert.AreEqual(new[] { "shared" }, calls);
            EventBus.RemoveListenersOf(second);
            EventBus.Broadcast(Name);
            Assert.AreEqual(1, calls.Count);
        }

        [Test]
        public void ABroadcastRunsTheChainItReadAtItsStart()
        {
            var late = new Recorder(calls, "late");
            var removed = new Recorder(calls, "removed");
            var owner = new object();
            EventBus.AddListener(Name, owner, p =>
            {
                calls.Add("adder");
                EventBus.AddListener(Name, late, late.Heard);
                EventBus.RemoveListenersOf(removed);
            });
            EventBus.AddListener(Name, removed, removed.Heard);
            EventBus.Broadcast(Name);
            CollectionAssert.AreEqual(new[] { "adder", "removed" }, calls);
            calls.Clear();
            EventBus.RemoveListenersOf(owner);
            EventBus.Broadcast(Name);
            CollectionAssert.AreEqual(new[] { "late" }, calls);
        }

        [Test]
        public void AFailingListenerEndsTheBroadcastAndReachesTheBroadcaster()
        {
            var owner = new object();
            EventBus.AddListener(Name, owner, p => calls.Add("first"));
            EventBus.AddListener(Name, owner, p => { throw new InvalidOperationException("boom"); });
            EventBus.AddListener(Name, owner, p => calls.Add("third"));
            Assert.Throws<InvalidOperationException>(() => EventBus.Broadcast(Name));
            CollectionAssert.AreEqual(new[] { "first" }, calls);
            Assert.Throws<InvalidOperationException>(() => EventBus.Broadcast(Name));
            CollectionAssert.AreEqual(new[] { "first", "first" }, calls);
        }

        [Test]
        public void ListenersSeeOneSharedArgumentArray()
        {
            var owner = new object();
            EventBus.AddListener(Name, owner, p => Assert.AreEqual(7, p.Get<int>(0)));
            object[] arguments = { 7 };
            EventBus.AddListener(Name, owner, p => calls.Add(p.Count.ToString()));
            EventBus.Broadcast(Name, arguments);
            CollectionAssert.AreEqual(new[] { "1" }, calls);
        }

        enum Colour
        {
            Red = 1,
        }

        public static readonly object[][] TypedReads = {
            // argument, read as, expected value, logged error part (null: none)
            new object[] { 2.5f, typeof(float), 2.5f, null },
            new object[] { 3, typeof(float), 0f, "is not a Single" },
            new object[] { Colour.Red, typeof(int), 0, "is not a Int32" },
            new object[] { 3, typeof(Colour), (Colour)0, "is not a Colour" },
            new object[] { "text", typeof(string), "text", null },
            new object[] { null, typeof(string), null, "is not a String" },
            new object[] { true, typeof(bool), true, null },
        };

        [TestCaseSource("TypedReads")]
        public void GetReadsExactTypesAndLogsOneErrorOtherwise(object argument, Type type, object expected, string error)
        {
            var payload = new EventPayload(new object[] { argument });
            object read = typeof(EventPayload).GetMethod("Get").MakeGenericMethod(type).Invoke(payload, new object[] { 0 });
            Assert.AreEqual(expected, read);
            Assert.AreEqual(error == null ? 0 : 1, LogProbe.LogEntryCount());
            if (error != null)
                StringAssert.Contains(error, LogProbe.LogEntryMessage(0));
        }

        [TestCase(1)]
        [TestCase(-1)]
        public void GetOutsideTheArgumentsLogsTheIndexAndGivesTheDefault(int index)
        {
            var payload = new EventPayload(new object[] { 5 });
            Assert.AreEqual(0, payload.Get<int>(index));
            Assert.IsNull(payload.Get<string>(index));
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("index " + index, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void IsNeverLogs()
        {
            var payload = new EventPayload(new object[] { null, 4 });
            Assert.IsFalse(payload.Is<string>(0));
            Assert.IsFalse(payload.Is<int>(2));
            Assert.IsFalse(payload.Is<float>(1));
            Assert.IsTrue(payload.Is<int>(1));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }
    }
}
