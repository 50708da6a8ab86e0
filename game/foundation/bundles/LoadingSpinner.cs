using OrvexEngine;

// Turns the downloader's loading panel while bundles download.
public sealed class LoadingSpinner : MonoBehaviour
{
    // Degrees per second.
    public float speed;

    void Update()
    {
        transform.Rotate(0f, 0f, -speed * Time.deltaTime);
    }
}
