using OrvexEngine;

// The story path: nodes reached, next or locked, their threshold labels, a
// bar and a marker (node 0) that slides along with the last node's progress.
public class VisualStoryMissionProgress : BaseBehaviour
{
    public struct NodeProgress
    {
        public int current;
        public int required;

        public NodeProgress(int current, int required)
        {
            this.current = current;
            this.required = required;
        }

        public bool Reached
        {
            get { return current >= required; }
        }
    }

    public struct NodeBinding
    {
        public StoryNodeView node;
        public TextLabel label;
    }

    public StoryNodeView[] nodes = new StoryNodeView[0];
    public TextLabel[] thresholdLabels = new TextLabel[0];
    public ProgressBar progressBar;
    public NodeBinding[] bindings;
    public TextLabel pointsLabel;
    public Color reachedColor = Color.green;
    public Color unreachedColor = Color.grey;
    public float markerEndX;
    public float markerStartX;

    public override void Awake()
    {
        bindings = new NodeBinding[nodes.Length];
        if (nodes.Length > 0 && nodes[0] != null)
            markerStartX = nodes[0].transform.localPosition.x;
    }

    public void SetProgress(NodeProgress[] values)
    {
        if (nodes.Length != thresholdLabels.Length)
            Debug.LogWarning("VisualStoryMissionProgress: " + nodes.Length + " nodes and " + thresholdLabels.Length + " labels");
        if (bindings == null || bindings.Length != nodes.Length)
            bindings = new NodeBinding[nodes.Length];
        bool chainUnbroken = true;
        for (int i = 0; i < nodes.Length; ++i)
        {
            NodeProgress pair = values[i];
            bindings[i].node = nodes[i];
            bindings[i].label = i < thresholdLabels.Length ? thresholdLabels[i] : null;
            if (bindings[i].label != null)
            {
                bindings[i].label.Text = PlayerNumbers.Whole(pair.required);
                bindings[i].label.Color = pair.Reached && chainUnbroken ? reachedColor : unreachedColor;
            }
            if (nodes[i] != null)
                nodes[i].SetState(pair.Reached ? StoryNodeState.Reached : chainUnbroken ? StoryNodeState.Next : StoryNodeState.Locked);
            chainUnbroken = pair.Reached;
        }
        NodeProgress last = values[values.Length - 1];
        float fraction = (float)last.current / last.required;
        if (progressBar != null)
            progressBar.Value = fraction;
        if (nodes.Length > 0 && nodes[0] != null)
        {
            Transform marker = nodes[0].transform;
            Vector3 p = marker.localPosition;
            marker.localPosition = new Vector3(markerStartX + (markerEndX - markerStartX) * fraction, p.y, p.z);
        }
        if (pointsLabel != null)
            pointsLabel.Text = PlayerNumbers.Whole(last.current);
    }
}
