using System.Runtime.CompilerServices;
using System.Threading;

namespace HalveryCloud.Tests
{
    // The test host's native probes: the frame loop, the fake identity
    // server and the bridge's identity service.
    public static class CloudProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LoopRunFrames(int count);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string CloudStart();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CloudSetProfile(string json);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CloudCount(string method, string path);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CloudRequestsTotal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string CloudAnalyticsEvents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TrackerEvents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long IdentityAddress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string IdentityAccessToken();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SocialDeliverShare(int code, int service, string postId, long successHandle,
                                                     long errorHandle);

        public delegate bool Condition();

        // Runs frames, giving the client's workers time, until the
        // condition holds; false after about ten seconds.
        public static bool RunFramesUntil(Condition done)
        {
            for (int i = 0; i < 2000; ++i)
            {
                if (done())
                    return true;
                LoopRunFrames(1);
                Thread.Sleep(5);
            }
            return done();
        }
    }
}
