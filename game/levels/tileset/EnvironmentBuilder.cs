using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Lays out a tile set's track pieces after a tile-set switch: indexes the
// pieces by flag, then places the layout's pieces one per frame from a start
// piece (given, or drawn at random).
public sealed class EnvironmentBuilder : BaseBehaviour
{
    // Places one piece; the track code that owns the pieces sets it.
    public static System.Action<IEnvironmentPiece> PlacePiece = piece => { };

    public IList<IEnvironmentPiece> pieces = new List<IEnvironmentPiece>();
    public int targetCount;
    public int cursor = -1;
    public System.Random random = new System.Random();
    public readonly Dictionary<int, List<int>> flagIndex = new Dictionary<int, List<int>>();
    public int placedCount;
    public int skippedCount;
    public float accumulator;
    public bool layoutDone;

    public IEnumerator CreateRoutine(IList<IEnvironmentPiece> list, int layoutTarget, int index)
    {
        return Build(list, layoutTarget, index);
    }

    public IEnumerator CreateStepOverFrames()
    {
        return StepOverFrames();
    }

    // The piece at the cursor, then the cursor on to the next one (an empty
    // entry is passed over and counted).
    public void Step()
    {
        if (pieces == null || pieces.Count == 0 || cursor < 0)
            return;
        IEnvironmentPiece piece = pieces[cursor % pieces.Count];
        if (piece != null)
        {
            PlacePiece(piece);
            ++placedCount;
        }
        else
        {
            ++skippedCount;
        }
        cursor = (cursor + 1) % pieces.Count;
    }

    IEnumerator Build(IList<IEnvironmentPiece> list, int layoutTarget, int index)
    {
        pieces = list ?? new List<IEnvironmentPiece>();
        targetCount = layoutTarget;
        if (pieces.Count == 0)
        {
            // Nothing to lay out; whoever waits for the layout is not held.
            Debug.LogError("EnvironmentBuilder: no pieces to lay out");
            layoutDone = true;
            yield break;
        }
        cursor = index == -1 ? random.Next(0, pieces.Count) : Mathf.Clamp(index, 0, pieces.Count - 1);
        yield return new WaitForEndOfFrame();
        IndexFlags();
        IEnumerator steps = StepOverFrames();
        while (steps.MoveNext())
            yield return steps.Current;
        Debug.Log("EnvironmentBuilder: laid out " + Mathf.Max(0, targetCount - 1) + " steps over " + pieces.Count + " pieces, " +
                  placedCount + " handed to the track, " + skippedCount + " empty");
        accumulator = 0f;
        placedCount = 0;
        skippedCount = 0;
        layoutDone = true;
    }

    void IndexFlags()
    {
        for (int i = 0; i < pieces.Count; ++i)
        {
            IDictionary<int, bool> flags = pieces[i] != null ? pieces[i].Flags : null;
            if (flags == null)
                continue;
            foreach (KeyValuePair<int, bool> flag in flags)
            {
                List<int> indices;
                if (!flagIndex.TryGetValue(flag.Key, out indices))
                    flagIndex[flag.Key] = indices = new List<int>();
                if (flag.Value)
                    indices.Add(i);
            }
        }
    }

    IEnumerator StepOverFrames()
    {
        for (int j = 0; j < targetCount - 1; ++j)
        {
            Step();
            yield return new WaitForEndOfFrame();
        }
    }
}
