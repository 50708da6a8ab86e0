using System.Collections;
using OrvexEngine;

// The start-up step that sets up the cloud key-value store and loads the save.
public sealed class SaveLoadStep
{
    StepResult result;

    public IEnumerator Run()
    {
        PersistentDataSerialization.SetUp();
        while (!PersistentDataSerialization.IsInitialised)
            yield return new WaitForEndOfFrame();
        SaveManager.Load();
        SetResult(true, true, string.Empty);
        yield return null;
    }

    public StepResult GetResult()
    {
        return result;
    }

    public void SetResult(bool done, bool success, string message)
    {
        result = new StepResult(done, success, message);
    }
}
