using OrvexEngine;

// Mirrors its object across x at start, 51 times in 100.
public class RandomMirror : BaseBehaviour
{
    public override void Start()
    {
        base.Start();
        CachedTransform.localScale = ScaleFor(Random.Range(0, 100));
    }

    public static Vector3 ScaleFor(int r)
    {
        return r <= 50 ? new Vector3(-1f, 1f, 1f) : Vector3.one;
    }
}
