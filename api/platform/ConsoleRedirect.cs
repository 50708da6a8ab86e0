namespace OrvexEngine
{
    // Points the script domain's console output at the engine log.
    internal static class ConsoleRedirect
    {
        public static void Init()
        {
            OrvexLogWriter.Init();
        }
    }
}
