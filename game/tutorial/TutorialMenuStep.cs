using OrvexEngine;

// The tutorial finished in its race: the main menu's next show is asked for
// the player's next step, which the menu points at (its map).
public sealed partial class Tutorial
{
    public const string MenuStepLog = "Tutorial: the menu is asked for the next step";

    static readonly object menuStepListener = new object();

    static void AskMenuForNextStep()
    {
        EventBus.RemoveListenersOf(menuStepListener);
        EventBus.AddListener(MainMenuScreen.ScreenShownEvent, menuStepListener, OnScreenShown);
    }

    // Once: the menu's later shows point at nothing.
    static void OnScreenShown(EventPayload payload)
    {
        if (!payload.Is<string>(1) || payload.Get<string>(1) != MainMenuScreen.ScreenName)
            return;
        DropMenuStep();
        Debug.Log(MenuStepLog);
        EventBus.Broadcast(MainMenuScreen.TutorialHighlightRequestEvent);
    }

    static void DropMenuStep()
    {
        EventBus.RemoveListenersOf(menuStepListener);
    }
}
