using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Each time its button fires, plays the open clip or the close clip on its
// players, alternately; the collapse event closes it. A second fire while a
// clip plays is ignored. It is the button's second fire callback: what else
// joined that callback (the click button beside it) still runs, after it,
// whichever started first.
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
        Action<MenuButton> own = OnButtonFired;
        toggleButton.onFireLinked = own + (toggleButton.onFireLinked - own);
        EventBus.AddListener(MenuCollapse, this, payload => OnCloseRequest());
    }

    // A destroyed toggle leaves its button: its fire would stop at the
    // toggle, before the callbacks after it.
    public virtual void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        if (toggleButton != null)
            toggleButton.onFireLinked -= OnButtonFired;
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
