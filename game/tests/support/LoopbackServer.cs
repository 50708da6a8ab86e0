using System;
using System.Net;
using System.Net.Sockets;
using System.Text;
using System.Threading;

namespace Game.Tests
{
    // A one-route HTTP server on 127.0.0.1 for the tests' downloads: every
    // request gets the same body (or the status given), after an optional delay.
    public sealed class LoopbackServer : IDisposable
    {
        readonly TcpListener listener = new TcpListener(IPAddress.Loopback, 0);
        readonly Thread thread;
        readonly byte[] body;
        readonly int status;
        public int requests;
        // How long each answer waits after the request has arrived.
        public int delayMilliseconds;

        public LoopbackServer(byte[] body, int status = 200)
        {
            this.body = body;
            this.status = status;
            listener.Start();
            thread = new Thread(Serve) { IsBackground = true };
            thread.Start();
        }

        public string Url(string path)
        {
            return "http://127.0.0.1:" + ((IPEndPoint)listener.LocalEndpoint).Port + path;
        }

        void Serve()
        {
            try
            {
                while (true)
                {
                    using (TcpClient client = listener.AcceptTcpClient())
                    using (NetworkStream stream = client.GetStream())
                    {
                        ReadRequestHead(stream);
                        Interlocked.Increment(ref requests);
                        if (delayMilliseconds > 0)
                            Thread.Sleep(delayMilliseconds);
                        string head = "HTTP/1.1 " + status + (status == 200 ? " OK" : " Error") +
                                      "\r\nContent-Type: application/zip\r\nContent-Length: " + body.Length +
                                      "\r\nConnection: close\r\n\r\n";
                        byte[] headBytes = Encoding.ASCII.GetBytes(head);
                        stream.Write(headBytes, 0, headBytes.Length);
                        stream.Write(body, 0, body.Length);
                    }
                }
            }
            catch (Exception)
            {
                // The listener was stopped.
            }
        }

        static void ReadRequestHead(NetworkStream stream)
        {
            var seen = new StringBuilder();
            int b;
            while ((b = stream.ReadByte()) >= 0)
            {
                seen.Append((char)b);
                if (seen.Length >= 4 && seen.ToString(seen.Length - 4, 4) == "\r\n\r\n")
                    return;
            }
        }

        public void Dispose()
        {
            listener.Stop();
        }
    }
}
