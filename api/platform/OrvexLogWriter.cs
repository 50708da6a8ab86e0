using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace OrvexEngine
{
    // Sends the script domain's console output to the engine log.
    public sealed class OrvexLogWriter : TextWriter
    {
        public static void Init()
        {
            System.Console.SetOut(new OrvexLogWriter());
        }

        public override Encoding Encoding { get { return Encoding.UTF8; } }

        public override void Write(char value)
        {
            WriteStringToOrvexLog(value.ToString());
        }

        public override void Write(string s)
        {
            WriteStringToOrvexLog(s);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void WriteStringToOrvexLog(string s);
    }
}
