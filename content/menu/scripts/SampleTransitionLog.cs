using OrvexEngine;

namespace Sample
{
    // Beside the game's mode launch screen on "Popups/ModeLaunch": logs the
    // transition the screen hands on, for the tests.
    public sealed class SampleTransitionLog : MonoBehaviour
    {
        public void Start()
        {
            EventBus.AddListener(MenuScreen.TransitionEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " transition " + p.Get<int>(0) + " frame " + Time.frameCount));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
