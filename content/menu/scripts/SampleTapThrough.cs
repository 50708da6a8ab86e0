using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Beside the game's tap-through pages on "Popups/HowToPlay": the screen
    // that shows a series starts its advance routine (by name, so the
    // series' last tap can stop it), which the data cannot hold; logs each
    // tap's pages left and the series done, for the tests.
    public sealed class SampleTapThrough : MonoBehaviour
    {
        public TapThroughPages pages;
        bool reportedDone;

        public IEnumerator Start()
        {
            if (pages == null)
            {
                Debug.LogError(SampleBoot.Prefix + " " + name + " has no tap-through pages");
                yield break;
            }
            EventBus.AddListener(TapThroughPages.PagesLeftEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " pages left " + p.Get<int>(0) + " frame " + Time.frameCount));
            // The pages' own start-up first.
            yield return null;
            pages.StartCoroutine(TapThroughPages.AdvanceRoutineName);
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
