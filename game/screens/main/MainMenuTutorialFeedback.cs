using OrvexEngine;

// While the tutorial runs, the menu's pointer shows the player the button to
// press (the highlight request names it); a press of any other of the
// menu's buttons is the player's mistake, which the tutorial answers with
// its feedback flash.
public partial class MainMenuScreen
{
    // The highlight is heard from the screen's wake on, apart from the
    // listeners each show replaces.
    readonly object tutorialPointerListener = new object();
    Transform tutorialPointed;
    bool feedbackRegistered;

    void ListenForTutorialPointer()
    {
        EventBus.AddListener(TutorialHighlightEvent, tutorialPointerListener, OnTutorialPointed);
    }

    void OnTutorialPointed(EventPayload payload)
    {
        object target = payload.Count > 0 ? payload.Get<object>(0) : null;
        var pointedObject = target as GameObject;
        var pointedComponent = target as Component;
        tutorialPointed = pointedObject != null ? pointedObject.transform
                        : pointedComponent != null ? pointedComponent.transform : null;
    }

    // Once per screen, beside the buttons' own handlers.
    void RegisterTutorialFeedback()
    {
        if (feedbackRegistered)
            return;
        feedbackRegistered = true;
        foreach (MenuButton button in GetComponentsInChildren<MenuButton>(true))
        {
            MenuButton pressed = button;
            button.onFireLinked += b => OnMenuButtonPressed(pressed);
        }
    }

    void OnMenuButtonPressed(MenuButton pressed)
    {
        if (!Tutorial.IsRunning() || IsTutorialPointed(pressed.transform))
            return;
        Debug.Log("MainMenuScreen: tutorial mistake, " + pressed.name + " pressed");
        Tutorial.ShowFeedback();
    }

    bool IsTutorialPointed(Transform button)
    {
        for (Transform t = button; t != null; t = t.parent)
        {
            if (t == tutorialPointed)
                return true;
        }
        return false;
    }
}
