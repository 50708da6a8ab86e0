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
        public static extern string CloudBodies(string method, string path);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string CloudAnalyticsEvents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TrackerEvents();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern long IdentityAddress();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ChannelUrlCacheSwitch();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ChannelUrlCacheReset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string IdentityAccessToken();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CloudScript(string method, string path, int status, string body);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StoragePut(string account, string key, string value, string encoding);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string StorageValue(string account, string key);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SocialDeliverShare(int code, int service, string postId, long successHandle,
                                                     long errorHandle);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FriendsServe(string friends);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FriendsDeclineFacebook();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AgeQueryClose();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AgeQueryAnswer(int day, int month, int year, int gender);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ChannelNotify(string kinds);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ChannelPlaySound(string name);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ChannelOpenedWith();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ChannelParamsSize();

        public delegate bool Condition();

        // The platform store's catalogue in the data home: two gold packs.
        public static void WriteStoreCatalogue()
        {
            string store = System.IO.Path.Combine(System.Environment.GetEnvironmentVariable("ORVEX_DATA_HOME"), "Store");
            System.IO.Directory.CreateDirectory(store);
            System.IO.File.WriteAllText(System.IO.Path.Combine(store, "Catalogue.json"),
                "{\"products\":[" +
                "{\"id\":\"store.gold.big\",\"title\":\"Big\",\"description\":\"Big gold\",\"price\":4.99,\"priceLocale\":\"en_US\"}," +
                "{\"id\":\"store.gold.small\",\"title\":\"Small\",\"description\":\"Small gold\",\"price\":0.99,\"priceLocale\":\"en_US\"}]}");
        }

        // A fresh fake cloud and a client started and signed in against it
        // (a manager on its own object); the fake's base address.
        public static string StartSignedIn(out OrvexEngine.GameObject manager)
        {
            HalveryManager.Destroy();
            string serverUrl = CloudStart();
            CloudSetProfile("{\"accountId\":\"account-1\",\"publicAccountId\":\"pub-1\"}");
            HalveryManager.serverUrls[2] = serverUrl;
            var settings = new HalveryAppSettings();
            settings.environment = (HalveryAppSettings.Environment)7; // selects the same server as 2
            HalveryManager.appSettingsOverride = settings;
            var credentials = new HalveryAppCredentials();
            credentials.clientId = "client-1";
            credentials.clientSecret = "secret-1";
            HalveryManager.appCredentialsOverride = credentials;
            manager = new OrvexEngine.GameObject("signed-in-cloud");
            manager.AddComponent<HalveryManager>();
            bool loggedIn = false;
            HalveryIdentity.SuccessHandler onLoggedIn = () => loggedIn = true;
            HalveryIdentity.LoggedIn += onLoggedIn;
            HalveryIdentity.LoginByMethod(HalveryIdentity.LoginMethod.LoginSession);
            bool done = RunFramesUntil(() => loggedIn);
            HalveryIdentity.LoggedIn -= onLoggedIn;
            if (!done)
                throw new System.Exception("the login did not finish");
            return serverUrl;
        }

        // Runs frames, giving the client's workers time, until the
        // condition holds; false after the given frames (about ten seconds
        // by default).
        public static bool RunFramesUntil(Condition done, int frames = 2000)
        {
            for (int i = 0; i < frames; ++i)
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
