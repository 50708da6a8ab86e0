using OrvexEngine;

namespace Sample
{
    // Logs a popup of the game opened ("sample-game panel <shown> opened"),
    // for the tests; the popup itself is the prefab's data.
    public sealed class SamplePanelLog : MonoBehaviour
    {
        public string shown = string.Empty;

        public void Awake()
        {
            Debug.Log(SampleBoot.Prefix + " panel " + shown + " opened");
        }
    }
}
