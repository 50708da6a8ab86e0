// The step number that the step-shown event carries.
public sealed class TutorialStepRecord
{
    public readonly int step;

    public TutorialStepRecord(int step)
    {
        this.step = step;
    }
}
