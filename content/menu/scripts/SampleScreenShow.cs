using OrvexEngine;

namespace Sample
{
    // Beside the game's mode launch screen on "Popups/ModeLaunch": the popup
    // manager opens the prefab's panel, while the screen wants to be shown,
    // which the data cannot hold; shows it once at its start. Logs the
    // transition the screen hands on, for the tests.
    public sealed class SampleScreenShow : MonoBehaviour
    {
        public MenuScreen screen;

        public void Start()
        {
            if (screen == null)
            {
                Debug.LogError(SampleBoot.Prefix + " " + name + " has no screen to show");
                return;
            }
            EventBus.AddListener(MenuScreen.TransitionEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " transition " + p.Get<int>(0) + " frame " + Time.frameCount));
            screen.Show();
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
