using OrvexEngine;

namespace Sample
{
    // Beside the game's record popup on its prefab: logs when it shows and
    // when it has closed, for the tests.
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
