using OrvexEngine;

// The camera of a toolkit screen: the resolution its layout was made for and
// the scale from that resolution to the screen's pixels.
public sealed class ToolkitCamera : BaseBehaviour
{
    public int targetWidth = 640;
    public int targetHeight = 480;
    public float zoom = 1f;
    Camera cachedCamera;

    // Screen positions are divided by this to reach the layout; never below 0.01.
    public float Zoom
    {
        get { return zoom < 0.01f ? 0.01f : zoom; }
    }

    public Camera Camera
    {
        get
        {
            if (cachedCamera == null)
                cachedCamera = GetComponent<Camera>();
            return cachedCamera;
        }
    }

    public void SetTargetResolution(int width, int height)
    {
        targetWidth = width;
        targetHeight = height;
    }

    // Screen pixels per target pixel (by height; 1 without a usable target).
    public float PixelScale(int screenHeight)
    {
        return targetHeight > 0 && screenHeight > 0 ? (float)screenHeight / targetHeight : 1f;
    }

    public Ray ScreenRay(Vector2 screenPoint)
    {
        return Camera.ScreenPointToRay(new Vector3(screenPoint.x, screenPoint.y, 0f));
    }
}
