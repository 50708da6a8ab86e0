using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Flags a subtree of UI elements shares; read only from scripts.
    public sealed class CanvasGroup : Behaviour, IRaycastFilter
    {
        public extern bool interactable
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool blocksRaycasts
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool ignoreParentGroups
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The same answer for every point and camera.
        public bool AcceptsRaycast(Vector2 screenPoint, Camera eventCamera)
        {
            return blocksRaycasts;
        }
    }
}
