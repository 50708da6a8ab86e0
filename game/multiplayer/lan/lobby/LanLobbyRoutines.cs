using System.Collections;
using System.Net;
using OrvexEngine;

// The lobby's timed steps, all on the client's scene object.
public sealed partial class LanLobbyClient
{
    public const float HostListInterval = 1.5f;
    public const float HostListPatience = 15.0f;
    public const float ConnectPatience = 2.0f;
    public const float SecondPassDelay = 2.25f;
    public const float JoinWait = 0.5f;
    public const float ReannounceWait = 1.0f;
    public const int CyclesBeforeLeaving = 5;
    // An engine ping the system never answers must not hold the lobby up.
    const float ServerPingPatience = 2.0f;
    const string DropReason = "the connection took too long";

    int cycles;

    public int FailedCycles
    {
        get { return cycles; }
    }

    static bool Linked()
    {
        return LanSession.Role == LanSession.RoleClient || LanSession.ConnectionCount() > 0;
    }

    public IEnumerator MainRoutine()
    {
        Debug.Log("Lobby: looking for a race");
        yield return StartCoroutine(ServerPingRoutine());
        Announce();
        cycles = 0;
        while (LanSession.ConnectionCount() < LanSession.MaxConnections && LanSession.Role == LanSession.RoleHost)
        {
            lock (sync)
            {
                hostNames.Clear();
                triedEndPoints.Clear();
            }
            yield return StartCoroutine(HostListRoutine());
            foreach (string name in HostNames)
                RequestJoin(name);
            yield return new WaitForSeconds(JoinWait);
            yield return StartCoroutine(ConnectPass(order => order <= 0));
            if (LanSession.ConnectionCount() == 0 && LanSession.Role == LanSession.RoleHost && LanHostRegistry.Hosts.Length > 0)
            {
                yield return new WaitForSeconds(SecondPassDelay);
                yield return StartCoroutine(ConnectPass(order => order >= 0));
            }
            if (Linked())
            {
                Debug.Log("Lobby: linked");
                break;
            }
            UdpOutgoingMessage failed = Begin(CycleFailed);
            failed.WriteByte(0);
            failed.WriteString(LobbyId);
            SendToServerAddress(failed);
            LanHostRegistry.ClearHosts();
            ++cycles;
            if (cycles > CyclesBeforeLeaving)
            {
                Leave();
                yield return new WaitForSeconds(ReannounceWait);
                Announce();
            }
        }
        LanHostRegistry.ClearHosts();
        PeerDisconnectedQueue.Entries.Clear();
        Debug.Log("Lobby: done");
    }

    IEnumerator ConnectPass(System.Func<int, bool> takes)
    {
        foreach (LanHostEntry host in LanHostRegistry.Hosts)
        {
            if (!takes(host.Order))
                continue;
            yield return StartCoroutine(ConnectRoutine(host.EndPoint));
            if (Linked())
            {
                Debug.Log("Lobby: connected through " + host.Name);
                yield break;
            }
        }
    }

    // Asks for the host list every 1.5 seconds until one names a host, at
    // most ten times.
    public IEnumerator HostListRoutine()
    {
        float elapsed = 0f;
        while (HostNames.Length == 0 && elapsed < HostListPatience)
        {
            yield return new WaitForSeconds(HostListInterval);
            elapsed += HostListInterval;
            RequestHostList();
        }
    }

    public IEnumerator ConnectRoutine(IPEndPoint endPoint)
    {
        if (Linked())
            yield break;
        Debug.Log("Lobby: connecting to " + endPoint);
        SetConnectTarget(endPoint);
        UdpConnection connection = ConnectTo(endPoint);
        float timer = 0f;
        while (timer < ConnectPatience)
        {
            yield return new WaitForEndOfFrame();
            timer += Time.deltaTime;
            if (Linked())
            {
                Debug.Log("Lobby: connected to " + endPoint);
                yield break;
            }
        }
        if (connection != null)
            connection.Disconnect(DropReason);
        LanSession.SetRole(LanSession.RoleHost);
        ClearConnectTarget();
    }

    // Ends the lobby once the session is full.
    public IEnumerator CapacityRoutine()
    {
        while (LanSession.ConnectionCount() < LanSession.MaxConnections)
            yield return new WaitForEndOfFrame();
        StopCoroutine("MainRoutine");
        Leave();
    }

    public void StartProbing()
    {
        Probing = true;
        StartCoroutine(ProbeRoutine());
    }

    public void StopProbing()
    {
        Probing = false;
    }

    public IEnumerator ProbeRoutine()
    {
        while (Probing)
        {
            for (int i = 0; i < 2; ++i)
            {
                SendToServerAddress(Begin(Probe));
                ++ProbesSent;
            }
            yield return new WaitForEndOfFrame();
        }
    }

    public IEnumerator JoinRoutine(string hostName)
    {
        RequestJoin(hostName);
        yield return new WaitForEndOfFrame();
    }

    public IEnumerator ServerPingRoutine()
    {
        var ping = new Ping(ServerAddress);
        float waited = 0f;
        while (!ping.isDone && waited < ServerPingPatience)
        {
            yield return new WaitForEndOfFrame();
            waited += Time.deltaTime;
        }
        if (ping.isDone)
            ServerPingTime = ping.time;
    }

    // Starts the main routine and the capacity routine again.
    public void RestartRoutines()
    {
        StopCoroutine("MainRoutine");
        StopCoroutine("CapacityRoutine");
        StartCoroutine("MainRoutine");
        StartCoroutine("CapacityRoutine");
    }
}
