using System.Net;
using System.Threading;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class LanRegistriesTests : LanFixture
    {
        [Test]
        public void APendingJoinSlotTakesAValueOnlyWhileFree()
        {
            PendingJoinSlot.Clear();
            PendingJoinSlot.Set("A", 3);
            PendingJoinSlot.Set("B", 4);
            Assert.AreEqual("A", PendingJoinSlot.Value);
            Assert.AreEqual(3, PendingJoinSlot.Number);
            Assert.IsTrue(PendingJoinSlot.IsSet);
            PendingJoinSlot.Clear();
            Assert.IsFalse(PendingJoinSlot.IsSet);
            PendingJoinSlot.Set("B", 4);
            Assert.AreEqual("B", PendingJoinSlot.Value);
            Assert.AreEqual(4, PendingJoinSlot.Number);
            PendingJoinSlot.Clear();
        }

        [Test]
        public void APendingInviteSlotTakesAValueOnlyWhileFree()
        {
            PendingInviteSlot.Clear();
            var first = new object();
            PendingInviteSlot.Set(first, 3);
            PendingInviteSlot.Set("B", 4);
            Assert.AreSame(first, PendingInviteSlot.Value);
            Assert.AreEqual(3, PendingInviteSlot.Number);
            Assert.IsTrue(PendingInviteSlot.IsSet);
            PendingInviteSlot.Clear();
            Assert.IsNull(PendingInviteSlot.Value);
            Assert.IsFalse(PendingInviteSlot.IsSet);
            PendingInviteSlot.Set("B", 4);
            Assert.AreEqual("B", PendingInviteSlot.Value);
            PendingInviteSlot.Clear();

            PendingTextSlot.Value = "hello";
            Assert.IsTrue(PendingTextSlot.IsSet);
            PendingTextSlot.Clear();
            Assert.AreEqual("", PendingTextSlot.Value);
            Assert.IsFalse(PendingTextSlot.IsSet);
        }

        [Test]
        public void PeerNamesKeepANameOnceAndNeverTheOwnPeer()
        {
            Start(LanSession.RoleClient);
            PeerNameLists.ClearAll();
            Assert.IsFalse(PeerNameLists.AddToA(LanSession.Peer, "me"), "the own peer");
            Assert.IsTrue(PeerNameLists.AddToA("ann's device", "ann"));
            Assert.IsFalse(PeerNameLists.AddToA("another", "ann"), "a name once");
            Assert.IsTrue(PeerNameLists.AddToA("bob's device", "bob"));
            PeerNameLists.RemoveFromA("nobody");
            Assert.AreEqual(2, PeerNameLists.A.Length);
            PeerNameLists.RemoveFromA("ann");
            Assert.AreEqual(new[] { "bob" }, System.Array.ConvertAll(PeerNameLists.A, entry => entry.Name));
            PeerNameLists.ClearAll();
            Assert.AreEqual(0, PeerNameLists.A.Length + PeerNameLists.B.Length);
        }

        [Test]
        public void HostListsKeepAnEndPointOncePerListAndNeverTheOwnAddress()
        {
            Start(LanSession.RoleClient);
            Assert.AreEqual(LanAddresses.Device(2).ToString(), LanSession.LocalAddressText());
            Assert.IsFalse(LanHostLists.AddToA("me", LanAddresses.SessionOf(2)), "the own address");
            Assert.IsTrue(LanHostLists.AddToA("ann", LanAddresses.SessionOf(3)));
            Assert.IsFalse(LanHostLists.AddToA("ann again", LanAddresses.SessionOf(3)));
            Assert.IsTrue(LanHostLists.AddToA("ann", new IPEndPoint(LanAddresses.Device(3), 1)), "another port");
            Assert.IsTrue(LanHostLists.AddToB("ann", LanAddresses.SessionOf(3)), "list B holds its own");
            Assert.AreEqual(2, LanHostLists.A.Length);
            Assert.AreEqual(1, LanHostLists.B.Length);
            LanHostLists.ClearAll();
            Assert.AreEqual(0, LanHostLists.A.Length + LanHostLists.B.Length);
        }

        [Test]
        public void WorkerLogLinesReachTheLogAtTheFlushMessagesFirst()
        {
            var worker = new Thread(() =>
            {
                ThreadLogBuffer.Error("third");
                ThreadLogBuffer.Warn("second");
                ThreadLogBuffer.Log("first");
            });
            worker.Start();
            worker.Join();
            Assert.AreEqual(0, LogProbe.LogEntryCount(), "nothing before the flush");
            ThreadLogBuffer.Flush();
            Assert.AreEqual(3, LogProbe.LogEntryCount());
            Assert.AreEqual("first", LogProbe.LogEntryMessage(0));
            Assert.AreEqual(Message, LogProbe.LogEntryType(0));
            Assert.AreEqual("second", LogProbe.LogEntryMessage(1));
            Assert.AreEqual(Warning, LogProbe.LogEntryType(1));
            Assert.AreEqual("third", LogProbe.LogEntryMessage(2));
            Assert.AreEqual(Error, LogProbe.LogEntryType(2));
            ThreadLogBuffer.Flush();
            Assert.AreEqual(3, LogProbe.LogEntryCount(), "a flush empties the lists");
        }

        [Test]
        public void FoundHostsPileUpNoFurtherThanTheBound()
        {
            for (int i = 0; i < HostFoundQueue.MaxEntries * 2 + 3; ++i)
                HostFoundQueue.Add(new IPEndPoint(IPAddress.Loopback, 1000 + i));
            Assert.LessOrEqual(HostFoundQueue.Entries.Count, HostFoundQueue.MaxEntries);
            object[] taken = HostFoundQueue.Entries.TakeAll();
            Assert.AreEqual(1000 + HostFoundQueue.MaxEntries * 2 + 2, ((IPEndPoint)taken[taken.Length - 1]).Port, "the newest stays");
            Assert.AreEqual(0, HostFoundQueue.Entries.Count);
        }

        [Test]
        public void TheClockTakesRoundTripsFromNewerPongsOnly()
        {
            var clock = new RoundTripClock();
            clock.OnPong(1f, 10f, 2f);
            Assert.AreEqual(1f, clock.AverageRoundTrip, 1e-6, "the full round trip");
            Assert.AreEqual(9f, clock.NetworkTime, 1e-6, "the peer time minus the round trip");
            clock.OnPong(2f, 10f, 10f);
            Assert.AreEqual(1, clock.SampleCount);
            clock.OnPong(3f, 12f, 6f);
            Assert.AreEqual(2, clock.SampleCount);
            Assert.AreEqual(2f, clock.AverageRoundTrip, 1e-6);
            Assert.AreEqual(10f, clock.NetworkTime, 1e-6);
        }
    }
}
