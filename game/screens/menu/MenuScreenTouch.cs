using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The menu screen's timed parts: touch is held off for the frames in which a
// screen comes up, and the hide plays the elements' hide sequence before the
// screen is switched off.
public partial class MenuScreen
{
    public const string HideSequenceName = "hide";

    public List<SequencePlayer> elements = new List<SequencePlayer>();
    // The latest end of the elements' hide sequence, taken when the screen wakes.
    public float hideDuration;
    public bool touchSuspended;
    public bool savedTouchFlag = true;

    public bool IsActive
    {
        get { return this != null && gameObject.activeInHierarchy; }
    }

    public override void Awake()
    {
        base.Awake();
        hideDuration = HideDurationOf(elements);
    }

    public override void OnDestroy()
    {
        // A screen destroyed while it holds touch off must give it back.
        RestoreTouchInput();
        base.OnDestroy();
    }

    public static float HideDurationOf(List<SequencePlayer> players)
    {
        float longest = 0f;
        if (players == null)
            return longest;
        foreach (SequencePlayer player in players)
        {
            if (player == null)
                continue;
            foreach (SequenceClip clip in player.clips)
            {
                if (clip != null && clip.name == HideSequenceName && clip.delay + clip.duration > longest)
                    longest = clip.delay + clip.duration;
            }
        }
        return longest;
    }

    public void PauseTouchWhileShowing()
    {
        StartCoroutine(SuspendTouchInput());
    }

    public IEnumerator SuspendTouchInput()
    {
        if (!TouchQuery.TouchEnabled)
            yield break;
        savedTouchFlag = TouchQuery.TouchEnabled;
        touchSuspended = true;
        TouchQuery.TouchEnabled = false;
        yield return new WaitForEndOfFrame();
        yield return new WaitForEndOfFrame();
        yield return new WaitForEndOfFrame();
        RestoreTouchInput();
    }

    public void RestoreTouchInput()
    {
        if (!touchSuspended)
            return;
        TouchQuery.TouchEnabled = savedTouchFlag;
        touchSuspended = false;
    }

    public IEnumerator PlayHideSequence()
    {
        if (!IsActive)
            yield break;
        PlayElementsHide();
        yield return new WaitForSeconds(hideDuration);
    }

    // Switched off from the menu controller so the wait is not cut short when
    // something else disables the screen's coroutines.
    public virtual void Hide()
    {
        if (!IsActive)
            return;
        PlayElementsHide();
        MenuControllerServices services = MenuControllerServices.Current;
        MonoBehaviour runner = services != null && services.Host != null ? services.Host : PersistentCoroutineHost.Get();
        runner.StartCoroutine(DeactivateAfter(hideDuration));
    }

    public IEnumerator DeactivateAfter(float delay)
    {
        yield return new WaitForSeconds(delay);
        if (this != null)
        {
            RestoreTouchInput();
            gameObject.SetActive(false);
        }
    }

    void PlayElementsHide()
    {
        for (int i = 0; i < elements.Count; ++i)
        {
            SequencePlayer element = elements[i];
            if (element != null && element.gameObject.activeInHierarchy)
                element.PlayByName(HideSequenceName, true);
        }
    }
}
