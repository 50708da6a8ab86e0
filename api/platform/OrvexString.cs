namespace OrvexEngine
{
    // The one formatting function behind the value types' ToString.
    internal sealed class OrvexString
    {
        public static string Format(string fmt, params object[] args)
        {
            return string.Format(fmt, args);
        }
    }
}
