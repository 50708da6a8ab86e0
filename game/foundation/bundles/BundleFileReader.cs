using System;
using System.Collections;
using System.IO;
using System.Threading;
using OrvexEngine;

// Reads one downloaded bundle file from the persistent data folder on a
// thread of its own, then makes a bundle of the bytes on the main thread.
// Used once. A file that cannot be read ends the reader with an error.
public sealed class BundleFileReader
{
    // A name that already carries the file extension is cut at its first dot.
    const string ExtensionMarker = ".bundle";

    object result;
    readonly Thread readerThread;
    byte[] bytes;
    readonly string path;
    bool done;
    // Written last by the reader thread (release), read first by the main thread (acquire).
    int readFinished;
    string error;

    public BundleFileReader(string group, string name)
    {
        string file = name.Trim();
        if (file.Contains(ExtensionMarker))
            file = file.Substring(0, file.IndexOf('.'));
        if (!BundleNames.IsSafe(group.Trim()) || !BundleNames.IsSafe(file))
        {
            error = "refused the bundle name " + group + "/" + name;
            Debug.LogError("BundleFileReader: " + error);
            done = true;
            return;
        }
        path = Application.persistentDataPath + "/" + group.Trim() + "/" + file + BundleDownloader.BundleExtension;
        PersistentCoroutineHost.Get().StartCoroutine(Complete(this));
        readerThread = new Thread(ReadFile) { IsBackground = true, Name = "BundleFileReader" };
        readerThread.Start();
    }

    public object Result
    {
        get { return result; }
    }

    public bool IsDone
    {
        get { return done; }
    }

    // Why the reader ended without a bundle; null otherwise.
    public string Error
    {
        get { return error; }
    }

    public string FilePath
    {
        get { return path; }
    }

    void ReadFile()
    {
        try
        {
            bytes = File.ReadAllBytes(path);
        }
        catch (Exception exception)
        {
            error = "cannot read " + path + ": " + exception.Message;
        }
        Volatile.Write(ref readFinished, 1);
    }

    public static IEnumerator Complete(BundleFileReader reader)
    {
        while (Volatile.Read(ref reader.readFinished) == 0)
            yield return null;
        if (reader.error != null)
        {
            Debug.LogError("BundleFileReader: " + reader.error);
            reader.done = true;
            yield break;
        }
        yield return PersistentCoroutineHost.Get().StartCoroutine(CreateFromMemory(reader));
    }

    public static IEnumerator CreateFromMemory(BundleFileReader reader)
    {
        IBundleRequest request = FoundationServices.BundleCache.LoadFromMemory(reader.bytes);
        while (!request.isDone)
            yield return null;
        if (string.IsNullOrEmpty(request.error))
            reader.result = request.bundle;
        else
            reader.error = request.error;
        reader.bytes = null;
        reader.done = true;
    }

    // Loads a bundle through the cache from a URL; done is called with the
    // bundle, or null after an error.
    public static IEnumerator LoadFromUrl(string url, int version, Action<object> loaded)
    {
        using (IBundleRequest request = FoundationServices.BundleCache.Request(url, version))
        {
            while (!request.isDone)
                yield return null;
            if (!string.IsNullOrEmpty(request.error))
                Debug.LogError("BundleFileReader: loading " + url + " failed: " + request.error);
            if (loaded != null)
                loaded(string.IsNullOrEmpty(request.error) ? request.bundle : null);
        }
    }
}
