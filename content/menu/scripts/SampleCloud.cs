using System;
using OrvexEngine;

namespace Sample
{
    // The sample's cloud configuration, read when the start-up loader
    // starts: the local cloud's certificate file and the client secret come
    // from the environment `make play` sets (the secret is never written
    // into the game's files or its log). Without them the game has no
    // cloud and says so once; whether the device is online is the
    // player's to say (its --offline switch).
    public static class SampleCloud
    {
        public const string ClientId = "sample-game";
        public const string CAFileVariable = "ORVEX_CLOUD_CA_FILE";
        public const string SecretVariable = "ORVEX_CLOUD_CLIENT_SECRET";
        // "1" keeps the video channel's long-lived answers on disk.
        public const string CachedUrlsVariable = "ORVEX_CLOUD_CACHED_URLS";
        // The local cloud's base address when it is not on its usual port
        // (each test's cloud takes a free one).
        public const string ServerVariable = "ORVEX_CLOUD_SERVER_URL";

        public static void StartCloudServices()
        {
            string caFile = Environment.GetEnvironmentVariable(CAFileVariable);
            string secret = Environment.GetEnvironmentVariable(SecretVariable);
            HalveryManager.serverUrlOverride = Environment.GetEnvironmentVariable(ServerVariable);
            if (string.IsNullOrEmpty(caFile) || string.IsNullOrEmpty(secret) ||
                !CloudStartUp.Initialize(caFile, ClientId, secret, string.Empty,
                                         Environment.GetEnvironmentVariable(CachedUrlsVariable) == "1"))
            {
                Debug.Log(SampleBoot.Prefix + " plays offline: no local cloud is configured");
                return;
            }
            // The account link routes of the cloud on its test port; the
            // built-in address names its usual port.
            if (!string.IsNullOrEmpty(HalveryManager.serverUrlOverride))
                AccountLinkService.UseAddress(HalveryManager.serverUrlOverride + "/accountlink");
            ProbeTheLocalCloud(caFile);
            CloudStartUp.Begin();
            Debug.Log(SampleBoot.Prefix + " starts its cloud services against the local cloud");
        }

        // The device's internet probe asks the local cloud, trusting its
        // certificate: the game's own probe host is not on this machine.
        static void ProbeTheLocalCloud(string caFile)
        {
            HalveryAppSettings settings = HalveryManager.appSettingsOverride ?? new HalveryAppSettings();
            string server = HalveryManager.MakeIdentityParams(settings, new HalveryAppCredentials()).serverUrl;
            TimedRoutineFactory.ProbeAddress = server + "/ping?n=";
            BundleContentHost.TrustCAFile(caFile);
        }
    }
}
