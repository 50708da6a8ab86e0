using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // How a keyboard is to be shown, packed for its native constructor (non-zero = true).
    [StructLayout(LayoutKind.Sequential)]
    public struct TouchScreenKeyboard_InternalConstructorHelperArguments
    {
        public uint keyboardType;
        public uint autocorrection;
        public uint multiline;
        public uint secure;
        public uint alert;
    }
}
