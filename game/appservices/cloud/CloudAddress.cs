using System;

// Addresses on the cloud the game's client talks to. A scene names a path
// on it ("/bundles/..."), and the client's own server address goes in front,
// so its host and port follow the cloud's setting wherever it is.
public static class CloudAddress
{
    // The cloud client's server address; tests give their own.
    public static Func<string> Server = () =>
        HalveryManager.MakeIdentityParams(HalveryManager.appSettingsOverride ?? new HalveryAppSettings(),
                                          new HalveryAppCredentials()).serverUrl;

    // A path on the cloud with the server's address in front; any other
    // address (or none) as it is.
    public static string Resolve(string address)
    {
        if (string.IsNullOrEmpty(address) || !address.StartsWith("/", StringComparison.Ordinal))
            return address;
        string server = Server() ?? string.Empty;
        return server.TrimEnd('/') + address;
    }
}
