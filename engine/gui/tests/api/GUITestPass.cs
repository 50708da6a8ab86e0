using System;

namespace OrvexEngine.Tests
{
    // Runs GUI code as one OnGUI call would, with an event made by the test.
    internal static class GUITestPass
    {
        internal const int kInstanceID = 4242;

        internal static Event Run(EventType type, Vector2 pointer, Action gui)
        {
            return Run(type, pointer, Vector2.zero, gui);
        }

        internal static Event Run(EventType type, Vector2 pointer, Vector2 delta, Action gui)
        {
            var evt = new Event();
            evt.type = type;
            evt.pointerPosition = pointer;
            evt.pointerDelta = delta;
            Event.active = evt;
            GUIProbe.EnterGUI();
            try
            {
                GUIUtility.BeginGUI(0, kInstanceID, 1);
                gui();
                GUIUtility.EndGUI(1);
            }
            finally
            {
                GUIProbe.LeaveGUI();
            }
            return evt;
        }

        // A layout pass, then the event itself: what the engine sends for each input event.
        internal static Event LayoutThen(EventType type, Vector2 pointer, Action gui)
        {
            Run(EventType.LayoutPass, pointer, gui);
            return Run(type, pointer, gui);
        }

        // Collects the log entries of one kind written while the action runs.
        internal static int CountLogs(LogType kind, Action action)
        {
            int count = 0;
            Application.RegisterLogCallback((message, trace, type) =>
            {
                if (type == kind)
                    count++;
            });
            try
            {
                action();
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            return count;
        }
    }
}
