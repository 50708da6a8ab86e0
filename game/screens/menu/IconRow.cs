using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A row of icons showing a count; with looping on, the shown icons keep
// playing their highlight sequence.
public class IconRow : MonoBehaviour
{
    public const string HighlightSequenceName = "highlight";

    public List<GameObject> icons = new List<GameObject>();
    public bool looping;
    public bool loopStarted;

    public void ShowCount(int first, int count)
    {
        for (int i = 0; i < icons.Count; ++i)
        {
            if (icons[i] != null)
                icons[i].SetActive(i < first + count);
        }
        Debug.Log("IconRow: " + name + " shows " + count + " from " + first);
        if (looping && !loopStarted)
        {
            loopStarted = true;
            StartCoroutine(LoopHighlight(this, first, count));
        }
    }

    public static IEnumerator LoopHighlight(IconRow row, int first, int count)
    {
        var players = new List<SequencePlayer>();
        for (int i = first; i < first + count && i < row.icons.Count; ++i)
        {
            SequencePlayer player = row.icons[i] != null ? row.icons[i].GetComponent<SequencePlayer>() : null;
            if (player == null)
                continue;
            player.PlayByName(HighlightSequenceName, true);
            players.Add(player);
        }
        while (true)
        {
            foreach (SequencePlayer player in players)
            {
                if (player != null && !player.IsPlaying())
                    player.PlayByName(HighlightSequenceName, true);
            }
            yield return new WaitForEndOfFrame();
        }
    }
}
