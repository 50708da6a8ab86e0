using System.Runtime.CompilerServices;

namespace OrvexEngine.Tests
{
    // Native state and steps the UI tests use, registered by the test host.
    internal static class UIProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool IsRegistered(string qualifiedName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern GameObject NewUIObject(string name, Transform parent);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void NativeLayout(RectTransform rect, float[] out6);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetScreenSize(int width, int height);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetScreenDpi(float dpi);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool LoadStencilTestShader();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float MaterialFloat(Material material, string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void RunCanvasFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Sprite NewSprite(Texture2D texture, float[] values13);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Font NewDynamicFont(string fileName, int size);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void QueueKeyDown(int keyCode, int character, int modifiers);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClearKeyEvents();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void AttachTestController(Animator animator);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void KeyboardInput(int kind, string text);

        public static RectTransform NewRect(string name, Transform parent)
        {
            return (RectTransform)NewUIObject(name, parent).transform;
        }
    }
}
