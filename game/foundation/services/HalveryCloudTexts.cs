using System;
using System.Collections.Generic;

// Cloud texts from the player's cloud storage through the cloud client's
// script classes: ready once the client has started, online while the
// player has an account session.
public sealed class HalveryCloudTexts : ICloudTextStorage
{
    const int NoAccount = 2;

    public bool IsInitialised { get { return HalveryManager.IsInitialized; } }

    public bool IsUserOnline { get { return HalveryIdentity.GetStatus() != NoAccount; } }

    public void RequestValues(List<string> names, Action<Dictionary<string, string>> success,
                              Action<string[], Enum> error, Action other)
    {
        new CloudStorageValueRequest(names, success, error, other);
    }
}
