using System.Collections;
using OrvexEngine;

// An axis tracker on a path-bound prop: it starts following only once the
// track's main path exists.
public sealed class PathAxisTracker : AxisTracker
{
    // Whether the track has its main path yet.
    public static System.Func<bool> MainPathExists = () =>
        RaceServices.Streamer != null && RaceServices.Streamer.LoadedSegmentCount > 0;

    public bool pathReady;
    public float heightOffset;

    public override void Start()
    {
        if (movingPart != null)
            heightOffset = movingPart.localPosition.y;
        StartCoroutine(CreateWaitForMainPath());
        base.Start();
    }

    public IEnumerator CreateWaitForMainPath()
    {
        return WaitForMainPath();
    }

    IEnumerator WaitForMainPath()
    {
        while (!MainPathExists())
            yield return new WaitForEndOfFrame();
        pathReady = true;
    }

    public override void Update()
    {
        if (pathReady)
            base.Update();
    }
}
