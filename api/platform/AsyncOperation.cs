using System;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // The managed wrapper of a native background operation.
    [StructLayout(LayoutKind.Sequential)]
    public class AsyncOperation : YieldInstruction
    {
        internal IntPtr m_Ptr;
    }
}
