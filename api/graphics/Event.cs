using System;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        internal IntPtr m_Ptr;

        private static void Internal_MakeMasterEventCurrent()
        {
        }
    }
}
