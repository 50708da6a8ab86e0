using System;

namespace OrvexEngine
{
    public class GUI
    {
        internal static void CallWindowDelegate(Delegate func, int id, GUISkin skin, int forceRect, float width, float height, GUIStyle style)
        {
        }
    }
}
