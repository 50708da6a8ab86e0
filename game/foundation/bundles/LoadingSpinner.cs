using OrvexEngine;

// Turns the downloader's loading panel while bundles download: its wheel,
// or the whole panel when it has none, so that what is shown at the panel
// (the loading message) stays upright.
public sealed class LoadingSpinner : MonoBehaviour
{
    // Degrees per second.
    public float speed;
    public Transform wheel;

    void Update()
    {
        Transform turned = wheel != null ? wheel : transform;
        turned.Rotate(0f, 0f, -speed * Time.deltaTime);
    }
}
