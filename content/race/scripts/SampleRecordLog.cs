using OrvexEngine;

namespace Sample
{
    // Logs when the game's record popup shows and closes, for the tests;
    // the popup itself is the prefab's data.
    public sealed class SampleRecordLog : MonoBehaviour
    {
        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " record popup shown frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            Debug.Log(SampleRaceScreens.Prefix + " record popup closed frame " + Time.frameCount);
        }
    }
}
