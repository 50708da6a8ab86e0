using OrvexEngine;

namespace LaneSceneTests
{
    // Switches from the start level to "Track" through the game flow base,
    // notes each level it finds itself in, then links the track's two built
    // sections and notes what the lane queries answer.
    public class LaneSceneProbe : GameFlowBehaviour
    {
        string lastLevel;
        bool linked;
        int entered;

        public override void Start()
        {
            base.Start();
            DontDestroyOnLoad(gameObject);
            LaneServices.SectionEntered = () => ++entered;
            SwitchLevel("Track", false, false);
        }

        public void Update()
        {
            string level = Application.loadedLevel + " " + Application.loadedLevelName;
            if (level != lastLevel)
            {
                Debug.Log("probe: level " + level + (GameObject.Find("EmptyLevel") != null ? ", empty level object" : ""));
                lastLevel = level;
            }
            if (!linked && GameObject.Find("SectionA") != null)
            {
                linked = true;
                Probe();
            }
        }

        public void OnLevelWasLoaded(int level)
        {
            Debug.Log("probe: loaded level " + level);
        }

        void Probe()
        {
            GameObject a = GameObject.Find("SectionA");
            GameObject b = GameObject.Find("SectionB");
            if (a == null || b == null)
            {
                Debug.Log("probe: sections missing");
                return;
            }
            SplineGroup first = a.GetComponent<SplineGroup>();
            SplineGroup second = b.GetComponent<SplineGroup>();
            first.CollectSplines();
            second.CollectSplines();
            first.SetNext(second);
            Debug.Log("probe: lanes " + first.splines.Count + " and " + second.splines.Count);
            Debug.Log("probe: clamped " + first.GetSpline(-1).id + " " + first.GetSpline(99).id);
            SplineNode last = first.GetSpline(1).GetLastNode();
            SplineNode across = last.GetNextNode(true, false);
            last.GetNextNode(true, false);
            Debug.Log("probe: crossing to " + across.Group.name + " lane " + across.SplineId + " node " + across.number
                      + ", entered " + entered);
            SplineNode end = second.GetSpline(0).GetLastNode();
            Debug.Log("probe: end stays " + (end.GetNextNode(false, false) == end) + ", loops "
                      + (end.GetNextNode(false, true) == second.GetSpline(0).GetFirstNode()));
            Debug.Log("probe: junction z " + last.transform.position.z.ToString("0.0") + " "
                      + across.transform.position.z.ToString("0.0"));
        }
    }
}
