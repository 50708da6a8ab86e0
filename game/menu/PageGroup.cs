using System;
using System.Collections.Generic;
using OrvexEngine;

[Serializable]
public class PageGroup
{
    public List<GameObject> groupObjects = new List<GameObject>();
    public SequencePlayer[] groupPlayers = new SequencePlayer[0];
    public bool groupActive;
    public float outDuration;

    public void Prepare()
    {
        groupPlayers = new SequencePlayer[groupObjects.Count];
        for (int i = 0; i < groupObjects.Count; ++i)
        {
            SequencePlayer player = groupObjects[i] != null ? groupObjects[i].GetComponent<SequencePlayer>() : null;
            if (player == null)
                continue;
            SequenceClip clip;
            if (player.TryGetClip(PageNavigator.OutClipName, out clip))
            {
                if (!string.IsNullOrEmpty(clip.name))
                    outDuration = Mathf.Max(outDuration, clip.duration + clip.delay);
                groupPlayers[i] = player;
            }
            else if (player.HasClip(PageNavigator.InClipName))
                groupPlayers[i] = player;
        }
    }

    public void SetGroupActive(bool on)
    {
        foreach (GameObject item in groupObjects)
        {
            if (item != null)
                item.SetActive(on);
        }
        groupActive = on;
    }

    public void PlayOnGroup(string clipName)
    {
        foreach (SequencePlayer player in groupPlayers)
        {
            if (player != null)
                player.PlayByName(clipName, true);
        }
    }
}
