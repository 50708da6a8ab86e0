using System;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // The managed handle of a native coroutine record.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Coroutine : YieldInstruction
    {
        internal IntPtr m_Ptr;

        private Coroutine()
        {
        }
    }
}
