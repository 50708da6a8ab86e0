using System;
using System.Linq;

namespace Game.Tests
{
    // Byte tables written as hex groups: "05 00 00 00 | 02 07".
    public static class WireTestBytes
    {
        public static byte[] Hex(string text)
        {
            return text.Split(new[] { ' ', '|' }, StringSplitOptions.RemoveEmptyEntries)
                       .Select(pair => Convert.ToByte(pair, 16)).ToArray();
        }

        public static string Show(byte[] bytes)
        {
            return string.Join(" ", bytes.Select(b => b.ToString("X2")));
        }
    }
}
