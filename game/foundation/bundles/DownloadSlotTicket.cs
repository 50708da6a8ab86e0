using OrvexEngine;

// One claim on the bundle cache's download slot: the component that runs the
// operation and a text saying what it does (for the slow-wait log).
public sealed class DownloadSlotTicket
{
    public readonly Component owner;
    public readonly string ownerText;

    public DownloadSlotTicket(Component owner, string ownerText)
    {
        this.owner = owner;
        this.ownerText = ownerText;
    }
}
