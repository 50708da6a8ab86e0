using System;
using OrvexEngine;

// The cloud's configuration as the start scene gives it: the client id and
// the names of the environment variables that hold what a build must not
// carry (the authority file, the client secret) and what a machine decides
// (the server's address, the video channel's disk cache, the bundle host).
// The start-up loader's cloud step reads it; the values are never logged.
public sealed class CloudSettings : MonoBehaviour
{
    public string clientId = string.Empty;
    public string distributionChannel = string.Empty;
    public string caFileVariable = string.Empty;
    public string secretVariable = string.Empty;
    public string serverUrlVariable = string.Empty;
    // The variable set to "1" keeps the video channel's long-lived answers on disk.
    public string cachedUrlsVariable = string.Empty;
    public string contentHostVariable = string.Empty;

    public static CloudSettings Current;

    // The bundles' host is set as the start scene wakes: the bundle
    // downloader asks for it before the loader's first step.
    public void Awake()
    {
        Current = this;
        string host = Read(contentHostVariable);
        if (!string.IsNullOrEmpty(host))
            BundleContentHost.Configure(host, Read(caFileVariable));
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(Current, this))
            Current = null;
    }

    public static string Read(string variable)
    {
        return string.IsNullOrEmpty(variable) ? null : Environment.GetEnvironmentVariable(variable);
    }
}
