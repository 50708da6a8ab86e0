using System.Net;

// A host met through the lobby server: where its Punch came from, this
// device's public endpoint then, its lobby name, and which connect pass tries
// it (CompareEndPoints of the two endpoints, fixed at creation).
public sealed class LanHostEntry
{
    public LanHostEntry(IPEndPoint endPoint, IPEndPoint ownPublicEndPoint, string name)
    {
        EndPoint = endPoint;
        OwnPublicEndPoint = ownPublicEndPoint;
        Name = name;
        Order = LanLobbyClient.CompareEndPoints(endPoint, ownPublicEndPoint);
    }

    public IPEndPoint EndPoint { get; private set; }
    public IPEndPoint OwnPublicEndPoint { get; private set; }
    public string Name { get; private set; }
    public int Order { get; private set; }
}
