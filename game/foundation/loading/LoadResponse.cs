// The result of one load step. The default value (both flags false, no
// message) is what a step reports before its routine has set anything, and
// it counts as not succeeded.
public struct LoadResponse
{
    public bool done;
    public bool succeeded;
    public string message;

    public LoadResponse(bool done, bool succeeded, string message)
    {
        this.done = done;
        this.succeeded = succeeded;
        this.message = message;
    }
}
