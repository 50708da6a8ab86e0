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
        float angle = Random.Range(minAngle, maxAngle);
        CachedTransform.Rotate(0f, angle, 0f);
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "RandomYaw: {0} turned by {1:0} degrees, between {2:0} and {3:0}", name, angle,
                                minAngle, maxAngle));
    }
}
