using OrvexEngine;

// The computer racers' easing off as the loader sets it for its race: while
// progress easing is on they ease off before the difficulty's progress limit,
// and an opponent zone forces it for the rest of the race.
public partial class AssetSetLoader
{
    // Set by the level: off, the computer racers never ease off by progress.
    public bool progressEasing;

    public bool ProgressEasing
    {
        get { return progressEasing; }
        set
        {
            progressEasing = value;
            OpponentServices.ProgressEasing = value;
        }
    }

    public bool ForceEaseOff
    {
        get { return OpponentServices.ForceEaseOff; }
        set { OpponentServices.ForceEaseOff = value; }
    }

    // The progress under which easing off is allowed: lower at a harder race.
    public float GetEaseOffProgressLimit()
    {
        OpponentTuning tuning = OpponentTuning.Instance;
        return Mathf.Max(0f, tuning.easeOffProgressBase - DifficultyIndex * tuning.easeOffProgressStep);
    }

    // A new race starts with no forced ease-off left from the last one.
    void ShareEasing()
    {
        OpponentServices.ProgressEasing = progressEasing;
        OpponentServices.ForceEaseOff = false;
        OpponentServices.EaseOffProgressLimit = GetEaseOffProgressLimit();
    }

    void ForgetEasing()
    {
        OpponentServices.ProgressEasing = false;
        OpponentServices.ForceEaseOff = false;
    }
}
