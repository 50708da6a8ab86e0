using OrvexEngine;

// Keeps its object at one of nine points of a camera's view: 0 to 8 row by
// row from the top left, 4 the middle. An anchor outside 0..8 is the middle.
public sealed class CameraAnchor : BaseBehaviour
{
    public const int Middle = 4;

    public Camera anchorCamera;
    public int anchorPoint = Middle;
    public Vector2 offset;
    // The distance in front of the camera.
    public float depth = 10f;

    // The anchor as a fraction of the view: x 0 left .. 1 right, y 0 bottom .. 1 top.
    public static Vector2 ViewportPoint(int anchor)
    {
        if (anchor < 0 || anchor > 8)
            anchor = Middle;
        return new Vector2((anchor % 3) * 0.5f, 1f - (anchor / 3) * 0.5f);
    }

    // Placed as it comes in too, so that the frame it appears in already
    // finds its items where they are drawn.
    public void OnEnable()
    {
        LateUpdate();
    }

    public void LateUpdate()
    {
        if (anchorCamera == null)
            return;
        Vector2 point = ViewportPoint(anchorPoint);
        var screen = new Vector3(point.x * Screen.width + offset.x, point.y * Screen.height + offset.y, depth);
        CachedTransform.position = anchorCamera.ScreenToWorldPoint(screen);
    }
}
