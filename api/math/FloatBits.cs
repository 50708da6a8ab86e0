using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // A float's IEEE-754 bit pattern as a signed int, so that +0 and -0 (and
    // every NaN payload) hash apart; the class library's float hash folds them.
    [StructLayout(LayoutKind.Explicit)]
    internal struct FloatBits
    {
        [FieldOffset(0)] private float m_Float;
        [FieldOffset(0)] private int m_Int;

        internal static int Hash(float value)
        {
            FloatBits bits = new FloatBits();
            bits.m_Float = value;
            return bits.m_Int;
        }
    }
}
