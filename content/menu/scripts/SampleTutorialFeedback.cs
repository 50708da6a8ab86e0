using OrvexEngine;

namespace Sample
{
    // While the tutorial runs, the main menu points at its race button; a
    // press of another of its buttons is the player's mistake, which the
    // game's tutorial answers with its feedback flash. No part of the game
    // says who shows the feedback, so the sample does.
    public sealed class SampleTutorialFeedback : MonoBehaviour
    {
        public string menuName = "MainMenu";
        public string pointedButton = "race";

        // A frame late: the sample's menu is laid out in its own start.
        public System.Collections.IEnumerator Start()
        {
            yield return null;
            GameObject menu = GameObject.Find(menuName);
            if (menu == null || !Tutorial.IsRunning())
                yield break;
            foreach (MenuButton button in menu.GetComponentsInChildren<MenuButton>(true))
            {
                if (button.name == pointedButton)
                    continue;
                string name = button.name;
                button.onFireLinked += b =>
                {
                    if (!Tutorial.IsRunning())
                        return;
                    Debug.Log(SampleBoot.Prefix + " tutorial mistake: " + name + " pressed");
                    Tutorial.ShowFeedback();
                };
            }
        }
    }
}
