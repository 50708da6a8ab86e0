using System;

// Addresses on the cloud the game's client talks to. A scene names a path
// on it ("/bundles/..."), and the client's own server address goes in front,
// so its host and port follow the cloud's setting wherever it is.
public static class CloudAddress
{
    // The cloud client's server address, null while no cloud is configured
    // (the game plays offline, and asks no server); tests give their own.
    public static readonly Func<string> ConfiguredServer = () =>
        FoundationServices.CloudServer != null ? FoundationServices.CloudServer.ServerUrl : null;

    public static Func<string> Server = ConfiguredServer;

    // A path on the cloud with the server's address in front, null without
    // a cloud; any other address (or none) as it is.
    public static string Resolve(string address)
    {
        if (string.IsNullOrEmpty(address) || !address.StartsWith("/", StringComparison.Ordinal))
            return address;
        string server = Server();
        if (string.IsNullOrEmpty(server))
            return null;
        return server.TrimEnd('/') + address;
    }
}
