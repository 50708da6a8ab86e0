using System.Runtime.CompilerServices;

// Native functions the test host registers for the audio tests: offline
// mixing of interleaved stereo frames.
namespace OrvexEngine.Tests
{
    internal static class AudioProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float[] AudioRender(int frames);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float[] AudioRenderOnThread(int frames);
    }
}
