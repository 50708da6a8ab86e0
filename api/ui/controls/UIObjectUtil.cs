using System;

namespace OrvexEngine.UI
{
    public static class UIObjectUtil
    {
        // Objects the UI makes at run time (stencil materials): at once in the
        // editor, at the end of the frame in a player.
        public static void DestroySafely(Object target)
        {
            if (target == null)
                return;
            if (Application.isEditor)
                Object.DestroyImmediate(target);
            else
                Object.Destroy(target);
        }
    }
}
