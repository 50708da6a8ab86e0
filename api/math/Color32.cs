using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // Four byte channels, 0 to 255; the layout equals the engine's native 32-bit colour.
    [StructLayout(LayoutKind.Explicit)]
    public struct Color32
    {
        [FieldOffset(0)] private int rgba;
        [FieldOffset(0)] public byte r;
        [FieldOffset(1)] public byte g;
        [FieldOffset(2)] public byte b;
        [FieldOffset(3)] public byte a;

        public Color32(byte r, byte g, byte b, byte a)
        {
            rgba = 0;
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        // Truncates toward zero: 0.999 becomes 254. NaN clamps to NaN and converts to 0.
        public static implicit operator Color32(Color c)
        {
            return new Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        }

        public static implicit operator Color(Color32 c)
        {
            return new Color(c.r / 255f, c.g / 255f, c.b / 255f, c.a / 255f);
        }

        private static byte ToByte(float channel)
        {
            float scaled = Mathf.Clamp01(channel) * 255f;
            if (float.IsNaN(scaled))
                return 0;
            return (byte)(uint)scaled;
        }

        public override string ToString()
        {
            return OrvexString.Format("RGBA({0}, {1}, {2}, {3})", new object[] { r, g, b, a });
        }
    }
}
