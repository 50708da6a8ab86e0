// One stage's entry of the tutorial configuration.
public sealed class TutorialStageData
{
    public readonly string hintKey;
    public readonly string targetName;

    public TutorialStageData(string hintKey, string targetName)
    {
        this.hintKey = hintKey;
        this.targetName = targetName;
    }
}
