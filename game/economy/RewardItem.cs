using System;

// One item of a reward's presentation. It shows itself on the presenter and
// reports its end (the player dismissed it, its animation ran out).
public class RewardItem
{
    public bool keepTutorialDialog;
    public bool keepTutorialPointer;

    event Action finished;

    public virtual void Show(RewardPresenter presenter)
    {
    }

    // Clears what Show put up.
    public virtual void Finish()
    {
    }

    public void AddFinishedHandler(Action handler)
    {
        finished += handler;
    }

    public void RemoveFinishedHandler(Action handler)
    {
        finished -= handler;
    }

    protected void ReportFinished()
    {
        if (finished != null)
            finished();
    }
}
