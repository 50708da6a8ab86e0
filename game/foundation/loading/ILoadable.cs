using System.Collections;

// A load step of the start-up loader: one routine that performs the step
// and the response its last run left. The routine sets the response once,
// at its end; the loader reads it after the routine has ended and judges the
// step by `succeeded` alone.
public interface ILoadable
{
    IEnumerator LoadRoutine();

    // By value; the default before the routine has set one.
    LoadResponse GetLoadResponse();

    void SetLoadResponse(bool done, bool succeeded, string message);
}
