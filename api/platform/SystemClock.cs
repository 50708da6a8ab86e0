using System;

namespace OrvexEngine
{
    // The clock text editing reads.
    internal class SystemClock
    {
        public static DateTime now
        {
            get { return DateTime.Now; }
        }
    }
}
