using OrvexEngine;

// The bundle cache over the engine's own versioned cache: a request is the
// engine's cached web request (LoadFromCacheOrDownload), so what the
// downloader puts there is what the loaders' cached requests of the same URL
// and version find. Used when the bundles come from a content host. Bytes
// already read are handed on as the script-side cache does.
public sealed class EngineBundleCache : IBundleCache
{
    // Carries the downloader's give-up text: the same bytes would come again,
    // so the bundle is not asked for again in this run.
    public const string NoBundleError = "bundle not found in the download";

    // The engine's answer when the bundle is in its cache but a loader
    // holds the same files already: the cache is filled, which is all a
    // download asks for.
    const string InUseText = "already loaded";

    readonly WwwBundleCache bytesCache = new WwwBundleCache();

    public IBundleRequest Request(string url, int version)
    {
        return new Cached(WWW.LoadFromCacheOrDownload(url, version));
    }

    public IBundleRequest LoadFromMemory(byte[] bytes)
    {
        return bytesCache.LoadFromMemory(bytes);
    }

    public void CleanCache()
    {
        Caching.CleanCache();
    }

    sealed class Cached : IBundleRequest
    {
        readonly WWW request;
        AssetBundle loaded;
        bool taken;

        public Cached(WWW request)
        {
            this.request = request;
        }

        public bool isDone
        {
            get { return request.isDone; }
        }

        public string error
        {
            get
            {
                if (!request.isDone)
                    return null;
                string failure = request.error;
                if (InUse(failure))
                    return null;
                if (!string.IsNullOrEmpty(failure))
                    return failure;
                return Bundle() == null ? NoBundleError : null;
            }
        }

        public object bundle
        {
            get { return request.isDone && string.IsNullOrEmpty(request.error) ? Bundle() : null; }
        }

        static bool InUse(string failure)
        {
            return !string.IsNullOrEmpty(failure) && failure.Contains(InUseText);
        }

        AssetBundle Bundle()
        {
            if (!taken)
            {
                taken = true;
                loaded = request.assetBundle;
            }
            return loaded;
        }

        public void UnloadBundle()
        {
            if (loaded != null)
                loaded.Unload(true);
            loaded = null;
        }

        public void Dispose()
        {
            request.Dispose();
        }
    }
}
