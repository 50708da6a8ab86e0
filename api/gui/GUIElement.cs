using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A retained screen-space GUI component drawn by a camera's GUI layer.
    public class GUIElement : Behaviour
    {
        // Whether the screen position (pixels) lies on the element as the camera sees it; the main camera without one.
        public bool HitTest(Vector3 screenPosition, Camera camera)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, camera);
        }

        public bool HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, null);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_HitTest(GUIElement self, ref Vector3 screenPosition, Camera camera);
    }
}
