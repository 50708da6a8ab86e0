using System;
using System.Diagnostics;
using System.Net;
using System.Net.Sockets;

namespace Game.Tests
{
    // The loopback block 127.B.C.0/24 whose addresses this process's devices
    // take, one that no other test process holds however their ids fall: a
    // block is claimed by listening on its .1 address at the claim port,
    // which the system gives one socket alone and takes back when the
    // process ends. B runs from 100 to 199, clear of 127.0.0.x (the native
    // nearby tests, the two players' runs) and of 127.77.x.x (the
    // development build's LAN session).
    public static class LoopbackBlock
    {
        public const int ClaimPort = 12790;
        public const int FirstSecondByte = 100;
        public const int SecondBytes = 100;
        const int Blocks = SecondBytes * 256;

        static readonly object guard = new object();
        // Held for the process's life: a collected socket would let the claim go.
        static Socket claim;
        static int claimed;

        // The block's first three bytes, "127.B.C".
        public static string Prefix
        {
            get
            {
                string text = AddressOf(Claimed(), 0).ToString();
                return text.Substring(0, text.LastIndexOf('.'));
            }
        }

        public static IPAddress Address(int last)
        {
            return AddressOf(Claimed(), last);
        }

        public static IPAddress AddressOf(int block, int last)
        {
            return new IPAddress(new[] { (byte)127, (byte)(FirstSecondByte + block / 256), (byte)(block % 256), (byte)last });
        }

        static int Claimed()
        {
            lock (guard)
            {
                if (claim == null)
                    claimed = Claim(Process.GetCurrentProcess().Id % Blocks, out claim);
                return claimed;
            }
        }

        // The first block from start on that no other socket claims; the
        // claim is held in holder. Throws when every block is held.
        public static int Claim(int start, out Socket holder)
        {
            for (int step = 0; step < Blocks; ++step)
            {
                int block = (start + step) % Blocks;
                IPAddress address = AddressOf(block, 1);
                var socket = new Socket(AddressFamily.InterNetwork, SocketType.Stream, ProtocolType.Tcp);
                try
                {
                    socket.Bind(new IPEndPoint(address, ClaimPort));
                    socket.Listen(1);
                    holder = socket;
                    return block;
                }
                catch (SocketException)
                {
                    socket.Close();
                }
            }
            throw new InvalidOperationException("every loopback block 127." + FirstSecondByte + ".0.0 to 127." +
                                                (FirstSecondByte + SecondBytes - 1) + ".255.0 is claimed");
        }
    }
}
