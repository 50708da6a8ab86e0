using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Window rectangles for the layout code.
    public class GUILayoutUtility
    {
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern Rect Internal_GetWindowRect(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);
    }
}
