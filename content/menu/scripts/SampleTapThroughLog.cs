using OrvexEngine;

namespace Sample
{
    // Beside the game's tap-through pages on "Popups/HowToPlay": logs each
    // tap's pages left and the series done, for the tests.
    public sealed class SampleTapThroughLog : MonoBehaviour
    {
        public TapThroughPages pages;
        bool reportedDone;

        public void Start()
        {
            if (pages == null)
            {
                Debug.LogError(SampleBoot.Prefix + " " + name + " has no tap-through pages");
                return;
            }
            EventBus.AddListener(TapThroughPages.PagesLeftEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " pages left " + p.Get<int>(0) + " frame " + Time.frameCount));
        }

        public void Update()
        {
            if (reportedDone || pages == null || !pages.done)
                return;
            reportedDone = true;
            Debug.Log(SampleBoot.Prefix + " pages done frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
