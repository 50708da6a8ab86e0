using System.Runtime.CompilerServices;

namespace OrvexEngine.Tests
{
    // Native state the graphics tests look at, registered by the test host.
    internal static class GraphicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStop();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void UseRenderSettings(bool on);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LogEntryCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogEntryMessage(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string ConsoleText();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool IsRegistered(string qualifiedName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ReadPixel(int x, int y);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern RenderTexture ActiveTarget();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int PoolFreeCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int DrawCalls();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ResetDrawCalls();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 NativeWorldToScreen(Camera camera, ref Vector3 point);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Ray NativeScreenPointToRay(Camera camera, ref Vector3 point);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Sprite MakeSprite(Texture2D texture, ref Rect rect, ref Vector4 border, ref Rect textureRect,
                                               ref Vector2 offset, int settings);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void RegisterLayer(int layer, string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LiveWrapperRecords();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern double DownloadEstimate(int received, int expected, double start, double now);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetScreenReadAllowed(bool allowed);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string RecordLayoutMismatches();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string Lightmaps();
        // A server on 127.0.0.1 (its port): POST /store keeps the body, GET /stored hands it back.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int WebStart();
        // Compiles a shader source; Shader.Find knows it by its name from then on.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Shader AddShaderSource(string text);
        // Sets a built-in shader vector (such as "_ZBufferParams") as a camera's set-up would.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetBuiltinVector(string name, float x, float y, float z, float w);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int MaterialBufferHandle(Material material, string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ComputeBufferDeviceID(ComputeBuffer buffer);
        // The shape values of the object's collider, such as "size (1, 2, 3) centre (0, 0, 0)".
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string ColliderShape(GameObject gameObject);
        // A flare's brightness after one drawing of a camera's flares under the global mode flag.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float FlareBrightnessAfterDrawing(int modeFlag);

        // Every log entry since LogStart, one a line.
        public static string Log()
        {
            var text = new System.Text.StringBuilder();
            for (int i = 0; i < LogEntryCount(); ++i)
                text.Append(LogEntryMessage(i)).Append('\n');
            return text.ToString();
        }

        // The pixel as bytes r, g, b, a.
        public static int[] Pixel(int x, int y)
        {
            int packed = ReadPixel(x, y);
            return new int[] { packed & 0xff, (packed >> 8) & 0xff, (packed >> 16) & 0xff, (packed >> 24) & 0xff };
        }
    }
}
