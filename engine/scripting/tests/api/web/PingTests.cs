using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    [TestFixture]
    public class PingTests
    {
        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
        }

        static bool LogHas(string text)
        {
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains(text))
                    return true;
            return false;
        }

        // Either the loopback answers, or the system refuses unprivileged ICMP and says so.
        [Test]
        public void APingOfTheLoopbackCompletesOrReportsTheRefusal()
        {
            LogProbe.LogStart();
            Ping ping = new Ping("127.0.0.1");
            for (int i = 0; i < 300 && !ping.isDone && !LogHas("refused the ICMP echo"); ++i)
                Thread.Sleep(10);
            if (ping.isDone)
            {
                Assert.GreaterOrEqual(ping.time, 0);
                Assert.Less(ping.time, 1000);
            }
            else
            {
                Assert.IsTrue(LogHas("Ping 127.0.0.1: the system refused the ICMP echo"));
                Assert.AreEqual(-1, ping.time);
            }
        }

        [TestCase("", "No IP present in PingTime structure.")]
        [TestCase("not-an-address", "not a dotted IPv4 address")]
        public void AnUnusableAddressNeverCompletes(string address, string message)
        {
            LogProbe.LogStart();
            Ping ping = new Ping(address);
            for (int i = 0; i < 300 && !LogHas(message); ++i)
                Thread.Sleep(10);
            Assert.IsTrue(LogHas(message));
            Assert.IsFalse(ping.isDone);
            Assert.AreEqual(-1, ping.time);
        }
    }
}
