using System.Collections;
using OrvexEngine;

// A message that reports accepted however it closes.
public class NoticePanel : MenuPanel
{
    public const float HostSettleSeconds = 0.2f;

    public LocalizedTextMesh messageText;
    // The host the notice waits for; unset, the level's tile-set loads are
    // the host, and without a tile-set manager there is nothing to wait for.
    public System.Func<bool> hostReady;

    public override void SetArguments(EventPayload arguments)
    {
        SetMessage(messageText, arguments);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }

    public static void SetMessage(LocalizedTextMesh text, EventPayload arguments)
    {
        if (text != null)
            text.Key = TextOf(Argument(arguments, 0));
    }

    public static string TextOf(object argument)
    {
        return argument != null ? argument.ToString() : null;
    }

    public bool IsHostReady
    {
        get
        {
            if (hostReady != null)
                return hostReady();
            return !TilesetTransitionManager.Exists || TilesetTransitionManager.Instance.IsReady();
        }
    }

    public IEnumerator Empty()
    {
        yield break;
    }

    // A short settling pause, then one frame at a time until the host is ready.
    public IEnumerator WaitForHost()
    {
        yield return new WaitForSeconds(HostSettleSeconds);
        while (!IsHostReady)
            yield return new WaitForEndOfFrame();
    }
}
