using System.Collections.Generic;
using OrvexEngine;

// The player's cloud key-value store. The component registers the native
// callbacks when it starts and ends the native clients when it goes; the
// requests themselves are on HalveryClientStorage and
// HalveryDistChannelStorage.
public class HalveryStorage : MonoBehaviour
{
    public enum Error
    {
        InvalidRequest = 1,
        NotFound = 2,
        Conflict = 3,
        RequestFailed = 4,
        NoStatus = 5,
    }

    // Plain sends the value as it is ("SDKv1"); every other value compresses.
    public enum StorageUploadMode
    {
        Plain = 1,
        Compressed = 2,
    }

    public delegate void GetSuccessHandler(string key, string value);
    public delegate void SetSuccessHandler(string key);
    public delegate void GetByAccountIdSuccessHandler(string key, Dictionary<string, string> values);
    public delegate void GetErrorHandler(string key, Error error);
    public delegate void SetErrorHandler(string key, Error error, string localValue, string serverValue);
    public delegate void SetFailureHandler(string key, Error error);
    public delegate string ConflictResolver(string key, string localValue, string serverValue);
    public delegate void GetByAccountIdErrorHandler(string key, Error error);

    void Start()
    {
        Halvery.StorageImpl.RegisterCallbacks();
    }

    void OnDestroy()
    {
        if (!Application.isEditor)
            Halvery.StorageImpl.Destroy();
    }
}
