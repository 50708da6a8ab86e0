using System.Collections;
using OrvexEngine;

// The start-up step after the save is read: the patcher's document is read
// (its load routine, started by name) and, when the save was written by an
// older version than a patch, every newer patch is applied to it. A missing
// or broken document is named by the patcher and the start goes on.
public sealed class SavePatchStep : ILoadable
{
    public const string LoadRoutineName = "LoadPatches";
    LoadResponse result;

    public IEnumerator LoadRoutine()
    {
        SavePatcher patcher = SavePatcher.Exists ? SavePatcher.Instance : null;
        if (patcher != null)
        {
            yield return patcher.StartCoroutine(LoadRoutineName);
            string old = SaveManager.Data != null ? SaveManager.Data.previousDataVersion : string.Empty;
            if (patcher.HasPendingPatches(old))
            {
                Debug.Log("SavePatcher: the save of version " + old + " is patched");
                patcher.ApplyPatches(old);
            }
        }
        SetLoadResponse(true, true, string.Empty);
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
