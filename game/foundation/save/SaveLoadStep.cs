using System.Collections;
using OrvexEngine;

// The start-up step that sets up the cloud key-value store and loads the save.
public sealed class SaveLoadStep : ILoadable
{
    LoadResponse result;

    public IEnumerator LoadRoutine()
    {
        PersistentDataSerialization.SetUp();
        while (!PersistentDataSerialization.IsInitialised)
            yield return new WaitForEndOfFrame();
        SaveManager.Load();
        SetLoadResponse(true, true, string.Empty);
        yield return null;
    }

    public LoadResponse GetLoadResponse()
    {
        return result;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        result = new LoadResponse(done, succeeded, message);
    }
}
