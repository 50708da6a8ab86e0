using OrvexEngine;

// Turns its object once, at start, by a random angle about the vertical axis.
public class RandomYaw : BaseBehaviour
{
    public float minAngle;
    public float maxAngle;

    public override void Start()
    {
        base.Start();
        if (maxAngle == 0f)
            maxAngle = 360f;
        CachedTransform.Rotate(0f, Random.Range(minAngle, maxAngle), 0f);
    }
}
