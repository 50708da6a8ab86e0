using System.IO;
using System.Text;

namespace OrvexEngine
{
    // The byte encoders of form bodies: URL encoding and the Q encoding of
    // RFC 2047 encoded words.
    public sealed class WebTranscoder
    {
        private static byte[] ucHexChars;
        private static byte[] lcHexChars;
        private static byte urlEscapeChar = (byte)'%';
        private static byte urlSpace = (byte)'+';
        private static byte[] urlForbidden;
        private static byte qpEscapeChar = (byte)'=';
        private static byte qpSpace = (byte)'_';
        private static byte[] qpForbidden;

        static WebTranscoder()
        {
            ucHexChars = WWW.DefaultEncoding.GetBytes("0123456789ABCDEF");
            lcHexChars = WWW.DefaultEncoding.GetBytes("0123456789abcdef");
            urlForbidden = WWW.DefaultEncoding.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
            qpForbidden = WWW.DefaultEncoding.GetBytes("&;=?\"'%+_");
        }

        private static byte[] ByteToHex(byte b, byte[] hexChars)
        {
            return new byte[] { hexChars[b >> 4], hexChars[b & 15] };
        }

        private static bool ByteArrayContains(byte[] array, byte b)
        {
            for (int i = 0; i < array.Length; ++i)
                if (array[i] == b)
                    return true;
            return false;
        }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool uppercase)
        {
            using (MemoryStream stream = new MemoryStream(input.Length * 2))
            {
                for (int i = 0; i < input.Length; ++i)
                {
                    byte b = input[i];
                    if (b == 32)
                    {
                        stream.WriteByte(space);
                    }
                    else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
                    {
                        stream.WriteByte(escapeChar);
                        stream.Write(ByteToHex(b, uppercase ? ucHexChars : lcHexChars), 0, 2);
                    }
                    else
                    {
                        stream.WriteByte(b);
                    }
                }
                return stream.ToArray();
            }
        }

        public static byte[] URLEncode(byte[] toEncode)
        {
            return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false);
        }

        public static string QPEncode(string toEncode, Encoding e)
        {
            byte[] encoded = Encode(e.GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true);
            return WWW.DefaultEncoding.GetString(encoded, 0, encoded.Length);
        }

        public static bool SevenBitClean(string s, Encoding e)
        {
            return SevenBitClean(e.GetBytes(s));
        }

        public static bool SevenBitClean(byte[] input)
        {
            for (int i = 0; i < input.Length; ++i)
                if (input[i] < 32 || input[i] > 126)
                    return false;
            return true;
        }
    }
}
