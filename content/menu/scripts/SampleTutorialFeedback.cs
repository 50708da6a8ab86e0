using OrvexEngine;

namespace Sample
{
    // While the tutorial runs, the main menu's pointer shows the player the
    // button to press (the game's highlight request names it); a press of
    // any other of the menu's buttons is the player's mistake, which the
    // game's tutorial answers with its feedback flash. No part of the game
    // says who shows the feedback, so the sample does.
    public sealed class SampleTutorialFeedback : MonoBehaviour
    {
        public string menuName = "MainMenu";

        Transform pointed;

        public void Awake()
        {
            EventBus.AddListener(MainMenuScreen.TutorialHighlightEvent, this, OnHighlight);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        void OnHighlight(EventPayload payload)
        {
            object target = payload.Count > 0 ? payload.Get<object>(0) : null;
            var go = target as GameObject;
            var component = target as Component;
            pointed = go != null ? go.transform : component != null ? component.transform : null;
        }

        // A frame late: the sample's menu is laid out in its own start.
        public System.Collections.IEnumerator Start()
        {
            yield return null;
            GameObject menu = GameObject.Find(menuName);
            if (menu == null || !Tutorial.IsRunning())
                yield break;
            foreach (MenuButton button in menu.GetComponentsInChildren<MenuButton>(true))
            {
                MenuButton pressed = button;
                button.onFireLinked += b =>
                {
                    if (!Tutorial.IsRunning() || IsPointed(pressed.transform))
                        return;
                    Debug.Log(SampleBoot.Prefix + " tutorial mistake: " + pressed.name + " pressed");
                    Tutorial.ShowFeedback();
                };
            }
        }

        bool IsPointed(Transform button)
        {
            for (Transform t = button; t != null; t = t.parent)
            {
                if (t == pointed)
                    return true;
            }
            return false;
        }
    }
}
