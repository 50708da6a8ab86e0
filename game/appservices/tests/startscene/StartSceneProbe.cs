using System.Collections;
using OrvexEngine;

namespace StartSceneTests
{
    // The start scene's test fixture: on the first wake it gives the loader
    // one step that fails on its first run and notes what happens in the log
    // the test reads (the device model is the run's). The level reload brings a new
    // copy, which only notes its wake.
    public class StartSceneProbe : MonoBehaviour
    {
        static int wakes;
        static bool splashSeen;

        sealed class FlakyStep : ILoadable
        {
            static int runs;
            LoadResponse response;

            public IEnumerator LoadRoutine()
            {
                ++runs;
                Debug.Log("probe: step run " + runs);
                yield return null;
                SetLoadResponse(true, runs >= 2, runs >= 2 ? string.Empty : "first run fails");
            }

            public LoadResponse GetLoadResponse()
            {
                return response;
            }

            public void SetLoadResponse(bool done, bool succeeded, string message)
            {
                response = new LoadResponse(done, succeeded, message);
            }
        }

        public void Awake()
        {
            ++wakes;
            Debug.Log("probe: awake " + wakes);
            if (wakes > 1)
                return;
            var step = new FlakyStep();
            LoadStepOrder.Clear();
            LoadStepOrder.Set(LoadStepOrder.TextStore, () => step);
            LoadStepOrder.Set(LoadStepOrder.Last, () => InstantLoadStep.Instance);
            LoadFollowUps.Clear();
            LocalizationStringTable.Instance.SetLoadResponse(true, true, string.Empty);
            SystemServices.AlertFunction shown = SystemServices.DisplayAlert;
            SystemServices.DisplayAlert = (title, message, button) =>
            {
                Debug.Log("probe: alert " + title);
                shown(title, message, button);
            };
            EventBus.AddListener(Loader.LoadedEventName, this, p => Debug.Log("probe: loaded " + Loader.IsLoaded + ", frame rate " + Application.targetFrameRate));
        }

        public void Update()
        {
            Loader loader = Loader.Instance;
            if (splashSeen || loader == null || !loader.splashDone)
                return;
            splashSeen = true;
            Debug.Log("probe: splash done, loaded " + Loader.IsLoaded + ", first image released " + (loader.splashA == null));
        }
    }
}
