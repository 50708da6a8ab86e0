using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // The older name of the system keyboard's handle; it only frees its native state.
    [StructLayout(LayoutKind.Sequential)]
    public class iPhoneKeyboard
    {
        private IntPtr keyboardWrapper;

        ~iPhoneKeyboard()
        {
            Destroy();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();
    }
}
