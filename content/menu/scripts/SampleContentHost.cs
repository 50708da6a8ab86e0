using System;

namespace Sample
{
    // The sample's content host, when `make play` names one (the local
    // cloud's bundle host): the game's bundles then come from it into the
    // engine's bundle cache, trusting the local cloud's certificate. Without
    // it the game loads the bundles of its own folder.
    public static class SampleContentHost
    {
        public const string HostVariable = "ORVEX_CONTENT_HOST";

        public static void FromEnvironment()
        {
            string host = Environment.GetEnvironmentVariable(HostVariable);
            if (!string.IsNullOrEmpty(host))
                BundleContentHost.Configure(host, Environment.GetEnvironmentVariable(SampleCloud.CAFileVariable));
        }
    }
}
