using System.Diagnostics;
using System.Net;
using System.Net.Sockets;
using System.Threading;
using NUnit.Framework;

namespace Game.Tests
{
    // A socket wait beside collections that come every moment, as under the
    // runtime's stress settings: each collection interrupts a blocking wait.
    [TestFixture]
    public class SocketWaitsTests
    {
        // The wait, on a thread of its own while another collects the young
        // generation without pause; how long it took, or -1 when it had not
        // ended after ten seconds.
        static long WaitBesideCollections(Socket socket, int timeout, out bool readable)
        {
            bool collecting = true;
            bool result = false;
            var collector = new Thread(() =>
            {
                while (Volatile.Read(ref collecting))
                    System.GC.Collect(0);
            });
            var clock = new Stopwatch();
            var waiter = new Thread(() =>
            {
                clock.Start();
                result = SocketWaits.WaitReadable(socket, timeout);
                clock.Stop();
            });
            collector.Start();
            waiter.Start();
            bool ended = waiter.Join(10000);
            Volatile.Write(ref collecting, false);
            collector.Join();
            if (!ended)
                waiter.Join();
            readable = result;
            return ended ? clock.ElapsedMilliseconds : -1;
        }

        [Test]
        public void AWaitOnASilentSocketEndsAtItsDeadlineThoughCollectionsInterruptIt()
        {
            using (var silent = new UdpClient(new IPEndPoint(IPAddress.Loopback, 0)))
            {
                bool readable;
                long took = WaitBesideCollections(silent.Client, 300, out readable);
                Assert.AreNotEqual(-1, took, "the wait never ended");
                Assert.GreaterOrEqual(took, 300);
                Assert.IsFalse(readable);
            }
        }

        [Test]
        public void ADatagramThatArrivedEndsTheWait()
        {
            using (var receiver = new UdpClient(new IPEndPoint(IPAddress.Loopback, 0)))
            using (var sender = new UdpClient())
            {
                sender.Send(new byte[] { 7 }, 1, (IPEndPoint)receiver.Client.LocalEndPoint);
                bool readable;
                long took = WaitBesideCollections(receiver.Client, 5000, out readable);
                Assert.AreNotEqual(-1, took, "the wait never ended");
                Assert.IsTrue(readable);
                var from = new IPEndPoint(IPAddress.Any, 0);
                CollectionAssert.AreEqual(new byte[] { 7 }, receiver.Receive(ref from));
            }
        }
    }
}
