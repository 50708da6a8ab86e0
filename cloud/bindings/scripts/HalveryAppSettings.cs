using System;

// The identity settings of the application; empty texts let the native
// side apply its defaults.
[Serializable]
public class HalveryAppSettings
{
    public enum Environment
    {
        Live = 0,
        Staging = 1,
        Development = 2,
    }

    public enum Definition
    {
        Default = 0,
        Standard = 1,
        High = 2,
    }

    public string clientVersion = "";
    public string buildId = "";
    public string locale = "";
    public string distributionChannel = "";
    public Environment environment = Environment.Live;
    public Definition definition = Definition.Default;
    // Whether the video channel keeps its long-lived HTTPS answers on disk.
    public bool cachedUrlProtocol = false;
}
