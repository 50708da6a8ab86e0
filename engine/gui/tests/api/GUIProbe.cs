using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine.Tests
{
    // Native steps and counters the GUI tests use, registered by the test host.
    internal static class GUIProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool IsRegistered(string qualifiedName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LiveEventRecords();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LiveStyleRecords();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void QueueEvent(int type, float x, float y, int character);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int QueuedEvents();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClearQueue();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern IntPtr StrayAddress();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetMouse(float x, float y, bool down);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void NextInputFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SendMouseEvents();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void FlushGUIElements();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void EnterGUI();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LeaveGUI();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ResetGUIList();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void KeyboardInput(int kind, string text);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string StartFrameDevice();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Font SystemTestFont();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void UseFrameSize(bool on);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClearFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string CompareFrame(string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ProcessInputEvents();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Repaint();
    }
}
