using System;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        internal IntPtr m_Ptr;

        private static void Internal_MakeMasterEventCurrent()
        {
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyle
    {
        internal IntPtr m_Ptr;
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class RectOffset
    {
        internal IntPtr m_Ptr;
        internal object m_SourceStyle;
    }

    public class GUI
    {
        internal static void CallWindowDelegate(Delegate func, int id, GUISkin skin, int forceRect, float width, float height, GUIStyle style)
        {
        }
    }

    public sealed class GUISkin : ScriptableObject
    {
    }

    public class GUIUtility
    {
        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
        }

        internal static void EndGUI(int layoutType)
        {
        }
    }

    // Sends mouse messages to what the pointer is over; filled in by the GUI layer.
    internal class SendMouseEvents
    {
        private static void DoSendMouseEvents(int mouseUsed, int skipRTCameras)
        {
        }
    }
}
