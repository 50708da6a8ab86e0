using OrvexEngine;

// Spins at a random constant rate about all three axes.
public class RandomSpinner : BaseBehaviour
{
    public float maxSpeed = 100.0f;
    public Vector3 angularVelocity;

    public override void Start()
    {
        base.Start();
        angularVelocity = new Vector3(Random.Range(0f, maxSpeed), Random.Range(0f, maxSpeed), Random.Range(0f, maxSpeed));
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "RandomSpinner: {0} spins at ({1:0}, {2:0}, {3:0}) degrees a second", name,
                                angularVelocity.x, angularVelocity.y, angularVelocity.z));
    }

    public void Update()
    {
        CachedTransform.Rotate(angularVelocity * Time.deltaTime);
    }
}
