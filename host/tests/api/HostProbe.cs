using System.Runtime.CompilerServices;

// Native functions of the host's test host: the platform's side of input,
// the keyboard, notifications and the social service, and the frame loop.
namespace OrvexEngine.Tests
{
    internal static class HostProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStop();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogText();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoopRunFrames(int count);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void InputSetKey(int code, bool down);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void InputNextFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void InputSetTwinAxes(string name, float first, float second);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void InputSetMousePosition(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void TouchEvent(int id, int phase, float x, float y, float previousX, float previousY);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void TouchFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string TouchScriptStart(string script);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void TouchScriptFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void KeyboardInput(int kind, string text);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int KeyboardShownType();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string KeyboardShownPlaceholder();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int NotificationScheduledCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string NotificationScheduledBody(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern double NotificationScheduledFireDate(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int NotificationScheduledBadge(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void NotificationReceive(string body);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string DeviceStoredIdentifier();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SocialWriteStore(string text);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string SocialReadStore();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SocialRestart(bool available);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int SocialQueued();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void DisplaysStart(int screenCount);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void DisplaysStop();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void DisplayConnect(int id, int width, int height);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void DisplayDisconnect(int id);
    }
}
