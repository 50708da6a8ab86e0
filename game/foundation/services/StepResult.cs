// The result of a start-up loader step.
public struct StepResult
{
    public bool done;
    public bool success;
    public string message;

    public StepResult(bool done, bool success, string message)
    {
        this.done = done;
        this.success = success;
        this.message = message;
    }
}
