using System;
using System.Diagnostics;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace Game.Tests
{
    // The other script host of a two-process test: the same host program
    // running one explicit test of this assembly, with its own peer id and
    // display name and this run's discovery port and session name. Its
    // output is kept for the failure report.
    public sealed class PeerProcess : IDisposable
    {
        static readonly TimeSpan Patience = TimeSpan.FromSeconds(20);

        readonly Process process;
        readonly StringBuilder output = new StringBuilder();

        // Gives this process a discovery port and session name of this run's
        // own (other runs may share the machine) and the peer id; the name
        // is what the peer process finds in GAME_NEARBY_SESSION.
        public static string PrepareThisSide(string peerId)
        {
            string port;
            using (var probe = new UdpClient(new IPEndPoint(IPAddress.Loopback, 0)))
                port = ((IPEndPoint)probe.Client.LocalEndPoint).Port.ToString();
            Environment.SetEnvironmentVariable("ORVEX_NEARBY_PORT", port);
            Environment.SetEnvironmentVariable("ORVEX_NEARBY_INTERFACE", "127.0.0.1");
            Environment.SetEnvironmentVariable("ORVEX_PEER_ID", peerId);
            Environment.SetEnvironmentVariable("GAME_NEARBY_SESSION", "race-" + port);
            return "race-" + port;
        }

        public static string Session
        {
            get { return Environment.GetEnvironmentVariable("GAME_NEARBY_SESSION"); }
        }

        // Starts the explicit test `testName` of this assembly as peer `peerId` named `name`.
        public PeerProcess(string testName, string peerId, string name)
        {
            string host = Environment.GetEnvironmentVariable("GAME_NEARBY_HOST");
            Assert.IsFalse(string.IsNullOrEmpty(host), "GAME_NEARBY_HOST names the script host");
            var start = new ProcessStartInfo(host, "\"" + typeof(PeerProcess).Assembly.Location + "\" -run=" + testName)
            {
                UseShellExecute = false,
                RedirectStandardOutput = true,
                RedirectStandardError = true,
            };
            foreach (string variable in new[] { "ORVEX_NEARBY_PORT", "ORVEX_NEARBY_INTERFACE", "GAME_NEARBY_SESSION" })
                start.EnvironmentVariables[variable] = Environment.GetEnvironmentVariable(variable);
            start.EnvironmentVariables["ORVEX_PEER_ID"] = peerId;
            start.EnvironmentVariables["ORVEX_PEER_NAME"] = name;
            process = new Process { StartInfo = start };
            process.OutputDataReceived += (sender, line) => Keep(line.Data);
            process.ErrorDataReceived += (sender, line) => Keep(line.Data);
            process.Start();
            process.BeginOutputReadLine();
            process.BeginErrorReadLine();
        }

        void Keep(string line)
        {
            lock (output)
                output.AppendLine(line);
        }

        // The peer's exit status once it ended by itself; fails when it did not.
        public int WaitForEnd()
        {
            Assert.IsTrue(process.WaitForExit((int)Patience.TotalMilliseconds), "the peer ends by itself");
            process.WaitForExit();
            return process.ExitCode;
        }

        public void Dispose()
        {
            if (!process.HasExited)
            {
                process.Kill();
                process.WaitForExit();
                lock (output)
                    Console.WriteLine("peer output:\n" + output);
            }
            else if (process.ExitCode != 0)
            {
                lock (output)
                    Console.WriteLine("peer output:\n" + output);
            }
            process.Dispose();
        }

        // Runs frames until the condition holds; false after the patience ran out.
        public static bool RunUntil(Func<bool> condition)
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
    }
}
