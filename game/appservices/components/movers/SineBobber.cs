using OrvexEngine;

// Bobs an object up and down around where it started.
public class SineBobber : BaseBehaviour
{
    public float amplitude = 1.0f;
    public float period = 1.0f;
    public float time;
    public float offset;
    public Vector3 origin;

    public override void Start()
    {
        base.Start();
        origin = CachedTransform.localPosition;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        time += delta;
        offset = Mathf.Sin(time / (period != 0f ? period : 1f)) * amplitude;
        CachedTransform.localPosition = origin + Vector3.up * offset;
    }
}
