using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Draws the GUI elements its camera sees and finds the one under a screen position.
    public sealed class GUILayer : Behaviour
    {
        // The front-most element under the screen position (pixels), or null.
        public GUIElement HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
    }
}
