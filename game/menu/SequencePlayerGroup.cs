using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Starts one clip name on several players and finishes when all are done.
public class SequencePlayerGroup : MonoBehaviour
{
    public string clipName = string.Empty;
    public List<SequencePlayer> players = new List<SequencePlayer>();
    public bool playOnStart;

    void Start()
    {
        if (playOnStart)
            PlayAll(clipName);
    }

    public Coroutine PlayAll(string name)
    {
        return StartCoroutine(PlayAllRoutine(name));
    }

    IEnumerator PlayAllRoutine(string name)
    {
        foreach (SequencePlayer player in players)
        {
            if (player != null && player.gameObject.activeInHierarchy && player.HasClip(name))
                player.PlayByName(name, true);
        }
        while (AnyPlaying())
            yield return new WaitForEndOfFrame();
        yield return null;
    }

    bool AnyPlaying()
    {
        foreach (SequencePlayer player in players)
        {
            if (player != null && player.playing)
                return true;
        }
        return false;
    }

    public void SetSnapToEndOnStop(bool flag)
    {
        foreach (SequencePlayer player in players)
        {
            if (player != null)
                player.snapToEndOnStop = flag;
        }
    }
}
