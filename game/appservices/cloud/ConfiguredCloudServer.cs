// The server of the cloud the client was handed its configuration for: the
// settings' own address, the client's default one otherwise.
public sealed class ConfiguredCloudServer : ICloudServer
{
    public string ServerUrl
    {
        get
        {
            HalveryAppSettings settings = HalveryManager.appSettingsOverride ?? new HalveryAppSettings();
            return HalveryManager.MakeIdentityParams(settings, new HalveryAppCredentials()).serverUrl;
        }
    }
}
