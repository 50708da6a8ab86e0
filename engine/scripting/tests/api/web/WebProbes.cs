using System.Runtime.CompilerServices;

// Native functions of the test host that the web tests use: the frame loop,
// the log capture and the HTTP server on 127.0.0.1.
namespace OrvexEngine.Tests
{
    internal static class LoopProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoopRunFrames(int count, float deltaTime);
    }

    internal static class LogProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStop();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LogEntryCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogEntryMessage(int index);
    }

    internal static class WebProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int WebStart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int WebRequestCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string WebLastMethod();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string WebLastBody();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string WebLastHeader(string name);
    }
}
