using System;
using System.Runtime.InteropServices;
using OrvexEngine;

// The content host the game's bundles come from when the configuration
// names one: the downloader, the asset-bundle loader and the bundle cache
// then take their remote source from it, through the engine's versioned
// bundle cache. Only an HTTPS host is taken (its certificate is checked,
// against the given file besides the system's); without one the game loads
// the bundles it ships, as it always does.
public static class BundleContentHost
{
    const string SecureScheme = "https://";

    [DllImport("__Internal")]
    static extern void _SetContentHostCAFile(string path);

    // How the certificate file reaches the engine's web requests; tests
    // swap in their own.
    public static Action<string> TrustCAFile = path => _SetContentHostCAFile(path);

    // Whether the address names this machine's loopback host.
    public static bool IsOnMachine(string address)
    {
        return address.StartsWith(SecureScheme + "127.0.0.1:", StringComparison.Ordinal) ||
               address.StartsWith(SecureScheme + "127.0.0.1/", StringComparison.Ordinal);
    }

    // Switches remote bundles on for the host at `contentBase`; false (and
    // nothing changed) when it is no HTTPS address.
    public static bool Configure(string contentBase, string caFile)
    {
        if (string.IsNullOrEmpty(contentBase) ||
            !contentBase.StartsWith(SecureScheme, StringComparison.Ordinal) || contentBase.Length == SecureScheme.Length)
        {
            Debug.LogError("BundleContentHost: no HTTPS content host in the configuration; the shipped bundles are used");
            return false;
        }
        if (!string.IsNullOrEmpty(caFile))
            TrustCAFile(caFile);
        BundleSettings.ContentBase = contentBase.EndsWith("/", StringComparison.Ordinal) ? contentBase : contentBase + "/";
        BundleSettings.BundlesEnabled = true;
        // The downloader fills the cache the loaders' cached requests read.
        FoundationServices.BundleCache = new EngineBundleCache();
        BundleSettings.ContentHostOnMachine = IsOnMachine(BundleSettings.ContentBase);
        Debug.Log("BundleContentHost: bundles come from " + BundleSettings.ContentBase);
        return true;
    }
}
