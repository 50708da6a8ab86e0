using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Net;
using System.Net.Sockets;
using System.Threading;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The mirror's side of the networked object: a call from the owner is
    // answered with an event carrying the doubled amount; another makes it
    // send malformed messages and then a good event.
    public sealed class BoostAnswer : MonoBehaviour
    {
        [ObserverCall]
        public void Boost(int amount, string from)
        {
            Bluetooth.SendRemoteEvent(BluetoothAcrossProcessesTests.BoostedEvent, false, 67, amount * 2, from);
        }

        [ObserverCall]
        public void SendBadMessages()
        {
            foreach (string bad in new[]
            {
                "01 E9 03 00 00 | 00 00 80",                  // a State cut short
                "03 E9 03 00 00 | FF FF FF 7F | 41",          // a call name of 2^31 - 1 bytes
                "08 00 | 00 CA 9A 3B",                        // an event of 10^9 values
                "63 01 02",                                   // no such message type
                "08 77 | 00 00 00 00",                        // an event code nobody registered
            })
                Bluetooth.SendBytes(BluetoothAcrossProcessesTests.Hex(bad), 0);
            Bluetooth.SendRemoteEvent(BluetoothAcrossProcessesTests.AfterEvent, false, 67);
        }
    }

    public sealed class EventLog : IRemoteEventReceiver
    {
        public readonly List<string> Received = new List<string>();

        public void Receive(string eventName, object[] values)
        {
            Received.Add(eventName + ":" + string.Join(",", Array.ConvertAll(values, v => Convert.ToString(v, System.Globalization.CultureInfo.InvariantCulture))));
        }

        public bool Has(string entry)
        {
            return Received.Contains(entry);
        }
    }

    // Two script hosts on this machine, each with the real Bluetooth plug-in
    // over the local network: this test is peer 20 and starts peer 10 as a
    // process of its own (the explicit PeerSide below), which checks its side
    // and ends with the session.
    [TestFixture]
    public class BluetoothAcrossProcessesTests
    {
        public const string BoostedEvent = "boosted";
        public const string MovedEvent = "moved";
        public const string AfterEvent = "after_bad_blocks";
        const int ObjectId = 1001;
        static readonly TimeSpan Patience = TimeSpan.FromSeconds(20);

        static void RegisterEvents()
        {
            RemoteEventName.Clear();
            foreach (string name in new[] { BoostedEvent, MovedEvent, AfterEvent })
                RemoteEventName.Register(name);
        }

        // Runs frames until the condition holds; false after the patience ran out.
        static bool RunUntil(Func<bool> condition)
        {
            var clock = Stopwatch.StartNew();
            while (!condition())
            {
                if (clock.Elapsed > Patience)
                    return false;
                Frames.Run(1);
                Thread.Sleep(5);
            }
            return true;
        }

        static NetObserver Networked(bool local)
        {
            var gameObject = new GameObject("networked");
            var observer = gameObject.AddComponent<NetObserver>();
            observer.ReceivesState = true;
            observer.SetIsLocal(local);
            observer.SetNetworkId(ObjectId);
            observer.BindTransport();
            if (!local)
                gameObject.AddComponent<BoostAnswer>();
            Frames.Run(1);
            return observer;
        }

        static int FreeUdpPort()
        {
            using (var probe = new UdpClient(new IPEndPoint(IPAddress.Loopback, 0)))
                return ((IPEndPoint)probe.Client.LocalEndPoint).Port;
        }

        static void Start(EventLog log, List<string> connected, List<string> disconnected)
        {
            Bluetooth.Native = null;
            Bluetooth.Stop();
            RegisterEvents();
            Bluetooth.OnPeerConnected = connected.Add;
            Bluetooth.OnPeerDisconnected = disconnected.Add;
            Bluetooth.StartWithPeerPicker(Environment.GetEnvironmentVariable("GAME_NEARBY_SESSION"), false);
            Bluetooth.EventReceiver = log;
            Bluetooth.ProcessGameMessages = true;
        }

        [Test]
        public void TwoProcessesRaceOverTheBluetoothTransport()
        {
            string host = Environment.GetEnvironmentVariable("GAME_NEARBY_HOST");
            Assert.IsFalse(string.IsNullOrEmpty(host), "GAME_NEARBY_HOST names the script host");
            // A port and session of this run's own: other runs may share the machine.
            string port = FreeUdpPort().ToString();
            string session = "race-" + port;
            Environment.SetEnvironmentVariable("ORVEX_NEARBY_PORT", port);
            Environment.SetEnvironmentVariable("ORVEX_NEARBY_INTERFACE", "127.0.0.1");
            Environment.SetEnvironmentVariable("ORVEX_PEER_ID", "20");
            Environment.SetEnvironmentVariable("GAME_NEARBY_SESSION", session);

            var log = new EventLog();
            var connected = new List<string>();
            var disconnected = new List<string>();
            Start(log, connected, disconnected);
            NetObserver owned = Networked(true);

            var start = new ProcessStartInfo(host, "\"" + typeof(BluetoothAcrossProcessesTests).Assembly.Location +
                                                   "\" -run=Game.Tests.BluetoothAcrossProcessesTests.PeerSide")
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
                RedirectStandardError = true,
            };
            start.EnvironmentVariables["ORVEX_PEER_ID"] = "10";
            start.EnvironmentVariables["ORVEX_PEER_NAME"] = "Bo";
            start.EnvironmentVariables["ORVEX_NEARBY_PORT"] = port;
            start.EnvironmentVariables["ORVEX_NEARBY_INTERFACE"] = "127.0.0.1";
            start.EnvironmentVariables["GAME_NEARBY_SESSION"] = session;
            var output = new System.Text.StringBuilder();
            using (Process peer = new Process { StartInfo = start })
            {
                peer.OutputDataReceived += (sender, line) => { lock (output) output.AppendLine(line.Data); };
                peer.ErrorDataReceived += (sender, line) => { lock (output) output.AppendLine(line.Data); };
                peer.Start();
                peer.BeginOutputReadLine();
                peer.BeginErrorReadLine();
                try
                {
                    Assert.IsTrue(RunUntil(() => connected.Count == 1), "connected");
                    CollectionAssert.AreEqual(new[] { "10" }, connected);
                    Assert.AreEqual(1, Bluetooth.PlayerNumber);
                    Assert.AreEqual(1, Bluetooth.ConnectionPlayerNumber);
                    Assert.AreEqual(0, MultiplayerState.LocalPlayerIndex);

                    // A call on the owner runs on the peer's mirror, with its arguments.
                    owned.SendCall("Boost", 21, "Ann");
                    Assert.IsTrue(RunUntil(() => log.Has(BoostedEvent + ":42,Ann")), "the call's answer");

                    // A state from the owner moves the mirror.
                    owned.transform.position = new Vector3(3, 4, 5);
                    owned.SendStateNow();
                    Assert.IsTrue(RunUntil(() => log.Received.Exists(e => e.StartsWith(MovedEvent + ":"))), "the mirror moved");
                    string moved = log.Received.Find(e => e.StartsWith(MovedEvent + ":"));
                    string[] at = moved.Substring(MovedEvent.Length + 1).Split(',');
                    for (int axis = 0; axis < 3; ++axis)
                        Assert.AreEqual(3f + axis, float.Parse(at[axis], System.Globalization.CultureInfo.InvariantCulture), 0.01f, moved);

                    // The peer sends malformed messages, then a good event: each
                    // bad one is lost with one warning, the session goes on.
                    LogProbe.LogStart();
                    owned.SendCall("SendBadMessages");
                    Assert.IsTrue(RunUntil(() => log.Has(AfterEvent + ":")), "the event after the bad messages");
                    int warnings = 0;
                    for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                        if (LogProbe.LogEntryType(i) == 2 && !LogProbe.LogEntryMessage(i).StartsWith("Nearby"))
                            ++warnings;
                    LogProbe.LogStop();
                    Assert.AreEqual(4, warnings, "truncated state, long text, large list, unregistered event");
                    owned.SendCall("Boost", 1, "again");
                    Assert.IsTrue(RunUntil(() => log.Has(BoostedEvent + ":2,again")), "usable after the bad messages");

                    Bluetooth.Stop();
                    Assert.AreEqual(0, Bluetooth.ConnectionPlayerNumber);
                    Assert.AreEqual(1, Bluetooth.PlayerNumber);
                    Assert.IsTrue(peer.WaitForExit(20000), "the peer ends with the session");
                    peer.WaitForExit();
                    Assert.AreEqual(0, peer.ExitCode, "the peer's side");
                }
                catch (Exception)
                {
                    if (!peer.HasExited)
                        peer.Kill();
                    peer.WaitForExit();
                    lock (output)
                        Console.WriteLine("peer output:\n" + output);
                    throw;
                }
                finally
                {
                    DestroyNetworked(owned);
                    Bluetooth.Stop();
                }
            }
        }

        static void DestroyNetworked(NetObserver observer)
        {
            if (observer != null)
                OrvexEngine.Object.Destroy(observer.gameObject);
            Frames.Run(1);
        }

        // Peer 10: started by the test above.
        [Test, Explicit]
        public void PeerSide()
        {
            var log = new EventLog();
            var connected = new List<string>();
            var disconnected = new List<string>();
            Start(log, connected, disconnected);
            NetObserver mirror = Networked(false);
            Assert.IsTrue(RunUntil(() => connected.Count == 1), "connected");
            CollectionAssert.AreEqual(new[] { "20" }, connected);
            Assert.AreEqual(2, Bluetooth.PlayerNumber);
            Assert.AreEqual(1, MultiplayerState.LocalPlayerIndex);

            Assert.IsTrue(RunUntil(() => mirror.LastSnapshot != null), "a state");
            // The mirror glides to the state within its correction window.
            float received = Time.time;
            Assert.IsTrue(RunUntil(() => Time.time - received > NetObserver.CorrectionWindow + 0.1f), "time passes");
            Vector3 position = mirror.transform.position;
            Bluetooth.SendRemoteEvent(MovedEvent, false, 67, position.x, position.y, position.z);

            Assert.IsTrue(RunUntil(() => disconnected.Count == 1), "the owner's stop ends the session");
            CollectionAssert.AreEqual(new[] { "20" }, disconnected);
            Bluetooth.Stop();
            DestroyNetworked(mirror);
        }

        public static byte[] Hex(string text)
        {
            var bytes = new List<byte>();
            foreach (string pair in text.Split(new[] { ' ', '|' }, StringSplitOptions.RemoveEmptyEntries))
                bytes.Add(Convert.ToByte(pair, 16));
            return bytes.ToArray();
        }
    }
}
