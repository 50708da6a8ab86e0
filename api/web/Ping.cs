using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // One ICMP echo to a dotted IPv4 address, measured on the ping thread.
    // time stays -1 until an answer came; a ping the system refuses never
    // becomes done.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Ping
    {
        private IntPtr pingWrapper;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Ping(string address);

        ~Ping()
        {
            DestroyPing();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyPing();

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int time { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
