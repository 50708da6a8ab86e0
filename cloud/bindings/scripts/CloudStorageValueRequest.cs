using System;
using System.Collections.Generic;

// Reads several keys of the player's client scope in one request: the
// values found arrive together in one success call, the names that failed
// in one error call (with the store's error of the first failure). Both
// run on the main thread; names that all succeed give no error call.
public sealed class CloudStorageValueRequest
{
    readonly Action<Dictionary<string, string>> onSuccess;
    readonly Action<string[], Enum> onError;
    readonly Dictionary<string, string> values = new Dictionary<string, string>();
    readonly List<string> failed = new List<string>();
    HalveryStorage.Error firstError;
    int pending;

    // `other` is kept for callers that pass one; nothing calls it.
    public CloudStorageValueRequest(List<string> names, Action<Dictionary<string, string>> onSuccess,
                                    Action<string[], Enum> onError, Action other)
    {
        this.onSuccess = onSuccess;
        this.onError = onError;
        pending = names.Count;
        if (pending == 0)
        {
            Finish();
            return;
        }
        foreach (string name in names)
            HalveryClientStorage.Get(name, OnValue, OnFailure);
    }

    void OnValue(string key, string value)
    {
        values[key] = value;
        Done();
    }

    void OnFailure(string key, HalveryStorage.Error error)
    {
        if (failed.Count == 0)
            firstError = error;
        failed.Add(key);
        Done();
    }

    void Done()
    {
        if (--pending == 0)
            Finish();
    }

    void Finish()
    {
        if (onSuccess != null && (values.Count > 0 || failed.Count == 0))
            onSuccess(values);
        if (onError != null && failed.Count > 0)
            onError(failed.ToArray(), firstError);
    }
}
