using System.Collections.Generic;
using OrvexEngine;

// One named view of a view group: the objects that form it and their players.
public class ViewState
{
    public List<GameObject> objects = new List<GameObject>();
    public List<SequencePlayer> players = new List<SequencePlayer>();
    public bool active;
    // The longest delay plus duration among the objects' out-sequences.
    public float outDuration;

    public void SetActive(bool on)
    {
        foreach (GameObject shown in objects)
        {
            if (shown != null)
                shown.SetActive(on);
        }
        active = on;
    }

    public void PlayAll(string sequenceName)
    {
        foreach (SequencePlayer player in players)
        {
            if (player != null)
                player.PlayByName(sequenceName, true);
        }
    }

    public void MeasureOut(string sequenceName)
    {
        outDuration = 0f;
        foreach (SequencePlayer player in players)
        {
            SequenceClip clip;
            if (player != null && player.TryGetClip(sequenceName, out clip))
                outDuration = Mathf.Max(outDuration, clip.delay + clip.duration);
        }
    }
}
