using OrvexEngine;

namespace Sample
{
    // Logs a popup of the game opened ("sample-game panel <shown> opened")
    // and, with logResult set, how its panel closed ("... closed accepted" /
    // "... closed dismissed"), for the tests; the popup itself is the
    // prefab's data.
    public sealed class SamplePanelLog : MonoBehaviour
    {
        public string shown = string.Empty;
        public int logResult;

        public void Awake()
        {
            Debug.Log(SampleBoot.Prefix + " panel " + shown + " opened");
        }

        public void OnDestroy()
        {
            if (logResult == 0)
                return;
            MenuPanel panel = GetComponent<MenuPanel>();
            string how = panel == null ? "without a panel" : panel.accepted ? "accepted" : panel.dismissed ? "dismissed" : "open";
            Debug.Log(SampleBoot.Prefix + " panel " + shown + " closed " + how);
        }
    }
}
