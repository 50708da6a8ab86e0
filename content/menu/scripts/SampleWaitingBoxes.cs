using System.Collections;
using OrvexEngine;

namespace Sample
{
    // The menu's first screen shows the boxes notice (the game's mystery box
    // popup) while boxes wait, as a game's home screen does once the start-up
    // loading is done and the box tables are read.
    public sealed class SampleWaitingBoxes : MonoBehaviour
    {
        // The box tables load on their own channel; past this the notice
        // goes on without them (it then shows for the golden boxes only).
        public int tableFrames = 120;

        public void Start()
        {
            StartCoroutine(ShowWhenLoaded());
        }

        IEnumerator ShowWhenLoaded()
        {
            while (!Loader.IsLoaded)
                yield return null;
            for (int i = 0; i < tableFrames && !MysteryBoxManager.Instance.GetLoadResponse().done; ++i)
                yield return null;
            if (!SingletonBehaviour<GeneralMissionManager>.Exists)
                yield break;
            int boxes = MysteryBoxPanel.Stock;
            if (boxes > 0)
                Debug.Log(SampleBoot.Prefix + " boxes waiting: " + boxes);
            yield return StartCoroutine(GeneralMissionManager.Instance.ShowBonusPopup());
        }
    }
}
