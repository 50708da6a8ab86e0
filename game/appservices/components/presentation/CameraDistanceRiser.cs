using OrvexEngine;

// Lifts its object as the camera comes near (within 300 units), back to
// where it stood beyond.
public class CameraDistanceRiser : MonoBehaviour
{
    public const float RiseRange = 300f;

    public float startX;
    public float startY;
    public float startZ;
    public float height;
    public Vector3 startPosition;

    public void Start()
    {
        startPosition = transform.position;
        startX = startPosition.x;
        startY = startPosition.y;
        startZ = startPosition.z;
    }

    public void Update()
    {
        Camera main = Camera.main;
        if (main != null)
            Place(Vector3.Distance(startPosition, main.transform.position));
    }

    public void Place(float d)
    {
        float h = startY - d + RiseRange;
        h = h - (h / 3f) * 2f;
        height = h;
        transform.position = d < RiseRange ? new Vector3(startX, h, startZ) : startPosition;
    }
}
