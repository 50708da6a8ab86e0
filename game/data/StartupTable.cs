using System.Collections;
using OrvexEngine;

// What the track world's start-up tables share: one shared instance, the
// start-up status, and a load that completes without waiting once the game's
// stored data has been read.
public abstract class StartupTable<T> where T : StartupTable<T>, new()
{
    static T instance;

    public bool isLoaded;
    public bool isReady;
    public string statusText;

    public static T Instance
    {
        get { return instance ?? (instance = new T()); }
    }

    public static void Reset()
    {
        instance = null;
    }

    public TableStatus GetStatus()
    {
        return new TableStatus { isLoaded = isLoaded, isReady = isReady, statusText = statusText };
    }

    public void SetStatus(bool loaded, bool ready, string text)
    {
        isLoaded = loaded;
        isReady = ready;
        statusText = text;
    }

    public IEnumerator Load()
    {
        LoadNow();
        yield break;
    }

    public abstract void LoadNow();

    // False, with one error, while the game's stored data is not read yet.
    protected static bool StoredDataReady(string table, string what)
    {
        if (GameUtility.Instance.GetLoadResponse().done)
            return true;
        Debug.LogError(table + ": the game's stored data is not ready; the " + what + " is not loaded");
        return false;
    }
}
