using System.Net;
using System.Net.Sockets;
using NUnit.Framework;

namespace Game.Tests
{
    [TestFixture]
    public class LoopbackBlockTests
    {
        static bool CanListen(IPAddress address, int port)
        {
            var socket = new Socket(AddressFamily.InterNetwork, SocketType.Stream, ProtocolType.Tcp);
            try
            {
                socket.Bind(new IPEndPoint(address, port));
                socket.Listen(1);
                return true;
            }
            catch (SocketException)
            {
                return false;
            }
            finally
            {
                socket.Close();
            }
        }

        [Test]
        public void TheDevicesOfThisProcessLieInABlockItHolds()
        {
            IPAddress device = LanAddresses.Device(2);
            byte[] bytes = device.GetAddressBytes();
            Assert.AreEqual(127, bytes[0]);
            Assert.AreEqual(2, bytes[3]);
            StringAssert.StartsWith(LoopbackBlock.Prefix + ".", device.ToString());
            // Another process (or anything else) cannot claim the same block.
            var claim = new IPAddress(new[] { bytes[0], bytes[1], bytes[2], (byte)1 });
            Assert.IsFalse(CanListen(claim, LoopbackBlock.ClaimPort), "the block's claim is held: " + claim);
        }

        [Test]
        public void AHeldBlockIsPassedOverAndFreeAgainOnceReleased()
        {
            // Far from where this process's own block starts (its id's), and
            // wrapping from the last block to the first.
            int last = LoopbackBlock.SecondBytes * 256 - 1;
            Socket first, second, third;
            int a = LoopbackBlock.Claim(last, out first);
            int b = LoopbackBlock.Claim(last, out second);
            try
            {
                Assert.AreNotEqual(a, b, "two claims from one start take two blocks");
                Assert.AreEqual((a + 1) % (LoopbackBlock.SecondBytes * 256), b, "the next block is the next one free");
            }
            finally
            {
                first.Close();
                second.Close();
            }
            int again = LoopbackBlock.Claim(a, out third);
            third.Close();
            Assert.AreEqual(a, again, "a released block is free again");
        }

        [TestCase(0, "127.100.0.2")]
        [TestCase(255, "127.100.255.2")]
        [TestCase(256, "127.101.0.2")]
        [TestCase(25599, "127.199.255.2")]
        public void BlocksStayClearOfTheOtherTestsAddresses(int block, string expected)
        {
            IPAddress address = LoopbackBlock.AddressOf(block, 2);
            Assert.AreEqual(expected, address.ToString());
            byte second = address.GetAddressBytes()[1];
            Assert.That(second, Is.Not.EqualTo(0).And.Not.EqualTo(77), "127.0.x.x and 127.77.x.x are the other tests'");
        }
    }
}
