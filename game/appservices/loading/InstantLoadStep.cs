using System.Collections;

// A load step with nothing to load: it takes part in the loader's list and
// always succeeds, so it never stops a pass.
public sealed class InstantLoadStep : SingletonBehaviour<InstantLoadStep>, ILoadable
{
    LoadResponse response;

    public IEnumerator LoadRoutine()
    {
        SetLoadResponse(true, true, string.Empty);
        yield break;
    }

    public LoadResponse GetLoadResponse()
    {
        return response;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        response = new LoadResponse(done, succeeded, message);
    }
}
