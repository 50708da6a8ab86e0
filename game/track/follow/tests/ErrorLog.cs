using OrvexEngine.Tests;

namespace Game.Tests
{
    // The error lines among the captured log entries.
    public static class ErrorLog
    {
        public static int Count()
        {
            int errors = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    ++errors;
            return errors;
        }

        public static string Text()
        {
            var all = new System.Text.StringBuilder();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    all.Append(LogProbe.LogEntryMessage(i)).Append('\n');
            return all.ToString();
        }
    }
}
