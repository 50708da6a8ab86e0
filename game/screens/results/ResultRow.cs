using System;
using OrvexEngine;

// One row of the results: the sequence that reveals it and its number text.
[Serializable]
public class ResultRow
{
    public const string InSequence = "in";

    public SequencePlayer player;
    public LocalizedTextMesh text;
    public GameObject root;

    // A row the scene did not place: nothing to show, so nothing to wait for.
    public bool Placed
    {
        get { return player != null || text != null || root != null; }
    }

    public Coroutine PlayIn(bool forced)
    {
        if (root != null)
            root.SetActive(true);
        return player != null ? player.PlayByName(InSequence, forced) : null;
    }

    public void Clear()
    {
        if (text != null)
            text.Key = string.Empty;
    }

    public void Hide()
    {
        Clear();
        if (root != null)
            root.SetActive(false);
    }
}
