using System.Collections;
using OrvexEngine;

// A menu screen as the popups and the mode launch screen use it: open shows
// it, the hide routine ends when it is hidden, the transition hands a target
// and an argument to whoever drives the menus.
public partial class MenuScreen : ScreenBase
{
    // [int target, object argument]
    public const string TransitionEvent = "MenuScreenTransition";

    public SequencePlayer showSequence;
    public SequencePlayer hideSequence;
    public string sequenceName = "show";

    public virtual void Open()
    {
        gameObject.SetActive(true);
        if (showSequence != null)
            showSequence.PlayByName(sequenceName, true);
        ShopScreenOpening.Prepare(this);
    }

    // Shown again, its pages start a fresh back history.
    public virtual void Show()
    {
        PageNavigator pages = GetComponent<PageNavigator>();
        if (pages != null)
            pages.ClearHistory();
        Open();
        PauseTouchWhileShowing();
    }

    public virtual IEnumerator HideRoutine()
    {
        if (hideSequence != null && gameObject.activeInHierarchy)
            yield return hideSequence.PlayByName(sequenceName, true);
        if (this != null)
            gameObject.SetActive(false);
    }

    public virtual void Transition(int target, object argument)
    {
        EventBus.Broadcast(TransitionEvent, target, argument);
    }

    // Shows or hides a game object, or a component's game object; unset parts are skipped.
    public static void SetShown(Object part, bool on)
    {
        var asObject = part as GameObject;
        var asComponent = part as Component;
        if (asObject != null)
            asObject.SetActive(on);
        else if (asComponent != null)
            asComponent.gameObject.SetActive(on);
    }
}
