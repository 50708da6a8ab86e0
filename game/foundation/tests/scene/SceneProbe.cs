using System.Runtime.CompilerServices;
using OrvexEngine;

namespace Game.Tests
{
    // The scene test host's probes: log capture, the frame loop, scripted
    // touches, fonts, resources and frames compared with references.
    internal static class SceneProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStop();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogText();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoopRunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoopLevelLoaded();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string InputScriptStart(string script);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void InputScriptFrame();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ScreenSetDpi(float dpi);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Font MakeDynamicFont(string fileName, string familyName, int size);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ResourcesAdd(string path, Object asset);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector4 MaterialTextureTransform(Material material, string property);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string RenderAndCompare(string referenceName);
    }
}
