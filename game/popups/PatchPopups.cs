using System.Globalization;

// The save patcher's popups over the game's popup manager: a patch's message
// on the message line, a bonus's two amounts likewise.
public sealed class PatchPopups : IPatchPopups
{
    readonly PopupManager manager;

    public PatchPopups(PopupManager manager)
    {
        this.manager = manager;
    }

    public PopupManager Manager
    {
        get { return manager; }
    }

    public bool IsIdle
    {
        get { return manager != null && !manager.HasOpenPopups; }
    }

    public void ShowMessage(string text)
    {
        manager.Show(new QueuedMessageDescriptor(text));
    }

    public void ShowReward(int amountB, int amountA)
    {
        manager.Show(new QueuedMessageDescriptor(
            "+" + amountA.ToString("N0", CultureInfo.InvariantCulture) + "  +" + amountB.ToString("N0", CultureInfo.InvariantCulture)));
    }
}
