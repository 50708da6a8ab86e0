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
