using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Each time its button fires, plays the open clip or the close clip on its
// players, alternately; the collapse event closes it. A second fire while a
// clip plays is ignored.
public class SequenceToggle : MonoBehaviour
{
    public const string OpenClipName = "open";
    public const string CloseClipName = "close";
    public const string MenuCollapse = "MenuCollapse";

    public MenuButton toggleButton;
    public List<SequencePlayer> players = new List<SequencePlayer>();
    public bool isOpen;
    public bool toggleBusy;

    public virtual void Start()
    {
        if (toggleButton == null)
        {
            Debug.LogError("SequenceToggle " + name + " has no button to follow");
            return;
        }
        toggleButton.onFireLinked = OnButtonFired;
        EventBus.AddListener(MenuCollapse, this, payload => OnCloseRequest());
    }

    public virtual void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void OnButtonFired(MenuButton button)
    {
        if (toggleBusy)
            return;
        toggleBusy = true;
        StartCoroutine(isOpen ? Close() : Open());
    }

    public void OnCloseRequest()
    {
        if (toggleBusy || !isOpen)
            return;
        toggleBusy = true;
        StartCoroutine(Close());
    }

    IEnumerator Open()
    {
        yield return StartCoroutine(PlaySequence(OpenClipName));
        isOpen = true;
    }

    IEnumerator Close()
    {
        yield return StartCoroutine(PlaySequence(CloseClipName));
        isOpen = false;
    }

    bool AnyPlaying()
    {
        foreach (SequencePlayer player in players)
        {
            if (player != null && player.playing)
                return true;
        }
        return false;
    }

    public IEnumerator PlaySequence(string clipName)
    {
        toggleButton.suppressClips = true;
        while (AnyPlaying())
            yield return new WaitForEndOfFrame();
        foreach (SequencePlayer player in players)
        {
            if (player != null)
                player.PlayByName(clipName, false);
        }
        while (AnyPlaying())
            yield return new WaitForEndOfFrame();
        toggleBusy = false;
        toggleButton.suppressClips = false;
    }
}
