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
    }

    public void Update()
    {
        CachedTransform.Rotate(angularVelocity * Time.deltaTime);
    }
}
