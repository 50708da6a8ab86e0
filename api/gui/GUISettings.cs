using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    public sealed class GUISettings
    {
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern float Internal_GetCursorFlashSpeed();
    }
}
