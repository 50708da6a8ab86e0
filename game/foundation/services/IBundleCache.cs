using System;

// The versioned bundle cache the downloader fills and the loaders read: a
// request for a bundle at a version finds it in the cache or downloads and
// keeps it; bytes already read become a bundle through LoadFromMemory.
public interface IBundleCache
{
    IBundleRequest Request(string url, int version);
    IBundleRequest LoadFromMemory(byte[] bytes);
    // Forgets every cached bundle.
    void CleanCache();
}

// One bundle request. Dispose releases it.
public interface IBundleRequest : IDisposable
{
    bool isDone { get; }
    // Empty or null on success.
    string error { get; }
    // The loaded bundle; null until done or after an error.
    object bundle { get; }
    // Unloads the bundle the request loaded, with its objects.
    void UnloadBundle();
}
