using System.Collections;
using OrvexEngine;

// The load routines of the bundle registry and the material fix-up of loaded
// objects.
public partial class AssetBundleLoader
{
    // Loads the bundle at an address once per address and version; a second
    // routine for a key in progress waits for the first and ends. A failed
    // download still leaves a record with no bundle. A file address (a
    // bundle the application carries) is read where it lies, also while
    // bundles come from the download server.
    public static IEnumerator CreateBundleLoadRoutine(string address, int version, int level)
    {
        string key = BundleKey(address, version);
        return OncePerKey(key, () => AddressLoad(key, address, version, level));
    }

    static IEnumerator AddressLoad(string key, string address, int version, int level)
    {
        bool download = RemoteMode && !address.StartsWith(FilePrefix, System.StringComparison.Ordinal);
        WWW request = download ? WWW.LoadFromCacheOrDownload(address, version) : new WWW(address);
        try
        {
            while (!request.isDone)
                yield return null;
            AssetBundle bundle = TakeBundle(request, address);
            if (bundle != null)
                Debug.Log("AssetBundleLoader: loaded " + address + " version " + version);
            var record = new LoadedBundle(address, version, level);
            record.Bundle = bundle;
            registry[key] = record;
        }
        finally
        {
            request.Dispose();
        }
    }

    // Loads a bundle from the download server through the bundle cache, under
    // a name and version; holds the start-up gate while it downloads. The file
    // must name a file of the folder: a path or ".." is refused.
    public static IEnumerator CreateServerBundleLoadRoutine(string name, string folder, string file, int version, int level)
    {
        folder = TrimSeparators(folder);
        file = TrimSeparators(file);
        if (!IsPlainFileName(file))
        {
            Debug.LogError("AssetBundleLoader: refused bundle file " + folder + "/" + file);
            return Nothing();
        }
        string key = BundleKey(name, version);
        return OncePerKey(key, () => ServerLoad(key, name, folder, file, version, level));
    }

    static IEnumerator Nothing()
    {
        yield break;
    }

    static IEnumerator ServerLoad(string key, string name, string folder, string file, int version, int level)
    {
        IEnumerator gate = StartupStepGate.Acquire(null, key);
        while (gate.MoveNext())
            yield return gate.Current;
        AssetBundle bundle = null;
        try
        {
            Debug.Log("AssetBundleLoader: server bundle " + folder + "/" + file + " version " + version);
            string address = BundleDownloader.BundleUrl(folder, file);
            Debug.Log("AssetBundleLoader: from " + address);
            WWW request = WWW.LoadFromCacheOrDownload(address, version);
            try
            {
                while (!request.isDone)
                    yield return null;
                bundle = TakeBundle(request, address);
            }
            finally
            {
                request.Dispose();
            }
            if (!registry.ContainsKey(key))
            {
                var record = new LoadedBundle(name, version, level);
                record.Bundle = bundle;
                registry[key] = record;
            }
        }
        finally
        {
            StartupStepGate.Release();
        }
        yield return new WaitForEndOfFrame();
    }

    // Runs a load for a key unless the registry has it (one frame, then
    // done) or another routine loads it (wait until it ends, then done).
    static IEnumerator OncePerKey(string key, System.Func<IEnumerator> load)
    {
        if (registry.ContainsKey(key))
        {
            yield return null;
            yield break;
        }
        if (loadingKeys.Contains(key))
        {
            while (loadingKeys.Contains(key))
                yield return new WaitForEndOfFrame();
            yield break;
        }
        loadingKeys.Add(key);
        IEnumerator body = load();
        try
        {
            while (body.MoveNext())
                yield return body.Current;
        }
        finally
        {
            loadingKeys.Remove(key);
            var disposable = body as System.IDisposable;
            if (disposable != null)
                disposable.Dispose();
        }
    }

    // The request's bundle, or none with a log line when it failed.
    static AssetBundle TakeBundle(WWW request, string address)
    {
        if (!string.IsNullOrEmpty(request.error))
        {
            Debug.LogError("AssetBundleLoader: download of " + address + " failed: " + request.error);
            return null;
        }
        AssetBundle bundle = request.assetBundle;
        if (bundle == null)
            Debug.LogError("AssetBundleLoader: " + address + " holds no bundle");
        return bundle;
    }

    static string TrimSeparators(string text)
    {
        if (string.IsNullOrEmpty(text))
            return text ?? string.Empty;
        if (text[0] == '/' || text[0] == '\\')
            text = text.Substring(1);
        if (text.Length > 0 && (text[text.Length - 1] == '/' || text[text.Length - 1] == '\\'))
            text = text.Substring(0, text.Length - 1);
        return text;
    }

    static bool IsPlainFileName(string file)
    {
        return file.Length > 0 && file.IndexOf('/') < 0 && file.IndexOf('\\') < 0 && file != "." && !file.Contains("..");
    }

    public void QueueMaterialFix(GameObject root)
    {
        CoroutineScheduler scheduler = CoroutineScheduler.Instance;
        if (scheduler != null)
            scheduler.Enqueue(MaterialFixRoutine(root), MaterialFixChannel);
        else
            StartCoroutine(MaterialFixRoutine(root));
    }

    // Re-binds every material of the renderers under the root, inactive ones
    // included, in one step.
    public static IEnumerator MaterialFixRoutine(GameObject root)
    {
        FixMaterials(root);
        yield break;
    }

    public static void FixMaterials(GameObject root)
    {
        if (root == null)
            return;
        foreach (Renderer renderer in root.GetComponentsInChildren<Renderer>(true))
        {
            if (renderer == null)
                continue;
            foreach (Material material in renderer.sharedMaterials)
                MaterialShaderFixer.FixMaterialShader(material);
        }
    }
}
