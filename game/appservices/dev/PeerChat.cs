#if DEVELOPMENT_BUILD
using System.Collections.Generic;
using OrvexEngine;

// The typed-text line and the scrolling log that the multiplayer panels
// share: the send button hands the text to the panel's network observer as
// a named call, and the other device's panel logs what arrives.
public sealed class PeerChat
{
    public const string SendCaption = "Send";
    public const string ReceiveCall = "ReceiveText";

    string typed = string.Empty;
    readonly List<string> lines = new List<string>();
    Vector2 scroll;

    public string Typed
    {
        get { return typed; }
    }

    public List<string> Lines
    {
        get { return lines; }
    }

    public void Draw(IDevLayout gui, NetObserver observer)
    {
        typed = gui.TextField(typed) ?? string.Empty;
        if (gui.Button(SendCaption))
            Send(observer);
        scroll = gui.BeginScrollView(scroll);
        foreach (string line in lines)
            gui.Label(line);
        gui.EndScrollView();
    }

    void Send(NetObserver observer)
    {
        if (observer == null)
        {
            Debug.LogWarning("Peer chat: the panel's object has no network observer");
            return;
        }
        observer.SendCall(ReceiveCall, typed);
        lines.Add("sent: " + typed);
        Debug.Log("Peer chat: sent " + typed);
    }

    public void Received(string text)
    {
        lines.Add("received: " + text);
        Debug.Log("Peer chat: received " + text);
    }
}
#endif
