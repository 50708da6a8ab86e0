using System.Net;

// A host found on the network: who announced it and where it answers.
public sealed class LanHostListEntry
{
    public LanHostListEntry(string owner, IPEndPoint endPoint)
    {
        Owner = owner;
        EndPoint = endPoint;
    }

    public string Owner { get; private set; }
    public IPEndPoint EndPoint { get; private set; }
}
