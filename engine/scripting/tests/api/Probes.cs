using System.Runtime.CompilerServices;

// Native functions the test host registers: the engine's math on the same
// inputs, the log capture, the player's state and the script generator.
namespace OrvexEngine.Tests
{
    internal static class NativeMath
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 Vector3Combine(ref Vector3 a, ref Vector3 b, float s);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float Vector3Dot(ref Vector3 a, ref Vector3 b);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float Vector3Magnitude(ref Vector3 a);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector4 Vector4Lerp(ref Vector4 a, ref Vector4 b, float t);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector4 Vector4Scale(ref Vector4 a, float s);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Quaternion QuaternionMultiply(ref Quaternion a, ref Quaternion b);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 QuaternionRotate(ref Quaternion q, ref Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Matrix4x4 MatrixMultiply(ref Matrix4x4 a, ref Matrix4x4 b);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 MatrixMultiplyPoint3x4(ref Matrix4x4 m, ref Vector3 p);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 MatrixMultiplyVector(ref Matrix4x4 m, ref Vector3 v);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 BoundsCorner(ref Bounds b, int corner);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float BoundsSqrDistance(ref Bounds b, ref Vector3 p);
    }

    internal static class LogProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LogStop();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LogEntryCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogEntryMessage(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogEntryStackTrace(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LogEntryType(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LogEntryInstanceID(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string LogConsoleText();
    }

    internal static class PlayerProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool PlayerQuitRequested();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string PlayerScreenshotPath();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int PlayerScreenshotSuperSize();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string PlayerDocumentsFolder();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int PlayerOpenedURLCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string PlayerLastOpenedURL();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PlayerSetLoadedLevel(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int PlayerDisplayLinkRate();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PlayerSetDevelopmentBuild(bool development);
    }

    internal static class RandomProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void RandomSetState(uint x, uint y, uint z, uint w);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void RandomSeed(uint seed);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern uint RandomStateWord(int index);
    }

    internal static class LoopProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoopRunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LoopFrameCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int LoopQueuedCalls();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoopSetParent(GameObject child, GameObject parent);
    }

    internal static class ObjectProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ObjectHideFlags(Object target);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool ObjectIsPersistent(Object target);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ObjectInstanceIDInFile(string path, int localID);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool ObjectIsLoaded(int instanceID);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 TransformPointByMatrix(Transform t, ref Vector3 p);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 InverseTransformPointByMatrix(Transform t, ref Vector3 p);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Vector3 RotateByWorldRotation(Transform t, ref Vector3 v, bool inverse);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LevelComplete(int index);
    }

    internal static class OperationProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int OperationLevelLoadCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int OperationLevelLoadReferences(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool OperationLevelLoadDone(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern AsyncOperation OperationMakeCounting();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int OperationLiveCounting();
    }

    internal static class BundleProbe
    {
        // 0: a bundle of two text assets; 1: cut inside its header; 2: no bundle; 3: cut after its header.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern byte[] BundleBytes(int kind);
    }
}

namespace OrvexEngine.Tests
{
    internal static class TagProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void TagDefine(int tag, string name);
    }

    internal static class PrefsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PrefsRestart();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PrefsBreakStore();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PrefsRepairStore();
    }
}
