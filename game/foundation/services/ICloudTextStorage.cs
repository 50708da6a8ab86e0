using System;
using System.Collections.Generic;

// The cloud services manager's two flags and the cloud storage's value
// request, as the cloud text fetch uses them. Handlers run on the main thread.
public interface ICloudTextStorage
{
    bool IsInitialised { get; }
    bool IsUserOnline { get; }
    // error receives the names and the storage's error code.
    void RequestValues(List<string> names, Action<Dictionary<string, string>> success,
                       Action<string[], Enum> error, Action other);
}
