using System;
using System.Collections.Generic;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;

namespace Game.Tests
{
    // The content server of the bundle tests on 127.0.0.1: a route per path
    // with its body, and optionally a delay, an answer held until the test
    // lets it go, a number of failures before it answers, or a body shorter
    // than its announced length. Counts the
    // requests per path and the most requests it served at once.
    public sealed class ContentHost : IDisposable
    {
        public sealed class Route
        {
            public byte[] body = new byte[0];
            public int status = 200;
            public int delayMilliseconds;
            public int failuresFirst;
            public bool truncated;
            // When set, the answer waits until the test sets it: a slow
            // answer measured in the test's frames, not in wall time.
            public ManualResetEvent held;
        }

        readonly TcpListener listener = new TcpListener(IPAddress.Loopback, 0);
        readonly Dictionary<string, Route> routes = new Dictionary<string, Route>();
        readonly Dictionary<string, int> requests = new Dictionary<string, int>();
        int active;
        int mostAtOnce;

        public ContentHost()
        {
            listener.Start();
            new Thread(Accept) { IsBackground = true }.Start();
        }

        public string Url(string path)
        {
            return "http://127.0.0.1:" + ((IPEndPoint)listener.LocalEndpoint).Port + path;
        }

        public Route Serve(string path, string body)
        {
            return Serve(path, Encoding.UTF8.GetBytes(body));
        }

        public Route Serve(string path, byte[] body)
        {
            var route = new Route { body = body };
            lock (routes)
                routes[path] = route;
            return route;
        }

        public int Requests(string path)
        {
            lock (routes)
            {
                int count;
                return requests.TryGetValue(path, out count) ? count : 0;
            }
        }

        public int TotalRequests()
        {
            lock (routes)
            {
                int total = 0;
                foreach (int count in requests.Values)
                    total += count;
                return total;
            }
        }

        public int MostAtOnce
        {
            get { return Volatile.Read(ref mostAtOnce); }
        }

        void Accept()
        {
            try
            {
                while (true)
                {
                    TcpClient client = listener.AcceptTcpClient();
                    ThreadPool.QueueUserWorkItem(_ => Answer(client));
                }
            }
            catch (Exception)
            {
                // The listener was stopped.
            }
        }

        void Answer(TcpClient client)
        {
            int now = Interlocked.Increment(ref active);
            int seen;
            while ((seen = Volatile.Read(ref mostAtOnce)) < now && Interlocked.CompareExchange(ref mostAtOnce, now, seen) != seen)
            {
            }
            try
            {
                using (client)
                using (NetworkStream stream = client.GetStream())
                {
                    string path = ReadPath(stream);
                    Route route;
                    int count;
                    lock (routes)
                    {
                        routes.TryGetValue(path, out route);
                        requests.TryGetValue(path, out count);
                        requests[path] = ++count;
                    }
                    if (route != null && route.delayMilliseconds > 0)
                        Thread.Sleep(route.delayMilliseconds);
                    if (route != null && route.held != null)
                        route.held.WaitOne();
                    int status = route == null ? 404 : count <= route.failuresFirst ? 500 : route.status;
                    byte[] body = status == 200 ? route.body : Encoding.ASCII.GetBytes("no");
                    int announced = body.Length;
                    if (status == 200 && route.truncated)
                    {
                        var half = new byte[body.Length / 2];
                        Array.Copy(body, half, half.Length);
                        body = half;
                    }
                    string head = "HTTP/1.1 " + status + (status == 200 ? " OK" : status == 404 ? " Not Found" : " Error") +
                                  "\r\nContent-Length: " + announced + "\r\nConnection: close\r\n\r\n";
                    byte[] headBytes = Encoding.ASCII.GetBytes(head);
                    stream.Write(headBytes, 0, headBytes.Length);
                    stream.Write(body, 0, body.Length);
                }
            }
            catch (Exception)
            {
                // The client went away.
            }
            finally
            {
                Interlocked.Decrement(ref active);
            }
        }

        static string ReadPath(NetworkStream stream)
        {
            var seen = new StringBuilder();
            int b;
            while ((b = stream.ReadByte()) >= 0)
            {
                seen.Append((char)b);
                if (seen.Length >= 4 && seen.ToString(seen.Length - 4, 4) == "\r\n\r\n")
                    break;
            }
            string[] words = seen.ToString().Split(' ');
            return words.Length > 1 ? words[1] : string.Empty;
        }

        public void Dispose()
        {
            listener.Stop();
        }
    }
}
