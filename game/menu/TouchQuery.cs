using OrvexEngine;

// The two global input gates of the menus and the queries over the current
// touches. Positions are screen pixels, origin bottom left.
public class TouchQuery : MonoBehaviour
{
    // Menu dispatch and screen commands run only while set.
    public static bool TouchEnabled = true;
    // Carousel dragging runs only while set.
    public static bool DragEnabled = true;

    // Where the touches come from: the engine unless a test puts in others.
    public static System.Func<Vector2[]> TouchSource = EngineTouches;

    // Screen height used by the rectangle tests; the engine's unless set.
    public static System.Func<float> ScreenHeight = () => Screen.height;

    // Less those the engine's GUI took (GuiTakenTouches).
    static Vector2[] EngineTouches()
    {
        return GuiTakenTouches.Engine.EngineTouches();
    }

    public static bool IsTouching()
    {
        return TouchSource().Length > 0;
    }

    public static bool GetTouchPosition(out Vector2 position)
    {
        Vector2[] touches = TouchSource();
        position = touches.Length > 0 ? touches[0] : default(Vector2);
        return touches.Length > 0;
    }

    public static bool GetTouchWorldPosition(out Vector3 point, Camera camera)
    {
        Vector2 position;
        point = default(Vector3);
        if (!GetTouchPosition(out position))
            return false;
        point = camera.ScreenToWorldPoint(new Vector3(position.x, position.y, 0f));
        return true;
    }

    public static bool GetTouchPositions(out Vector2[] positions)
    {
        Vector2[] touches = TouchSource();
        positions = touches.Length > 0 ? touches : null;
        return touches.Length > 0;
    }

    public static bool GetTouchWorldPositions(out Vector2[] points, Camera camera)
    {
        Vector2[] touches;
        points = null;
        if (!GetTouchPositions(out touches))
            return false;
        points = new Vector2[touches.Length];
        for (int i = 0; i < touches.Length; ++i)
        {
            Vector3 world = camera.ScreenToWorldPoint(new Vector3(touches[i].x, touches[i].y, 0f));
            points[i] = new Vector2(world.x, world.y);
        }
        return true;
    }

    public static bool IsTouchingBounds(Camera camera, Bounds bounds)
    {
        Vector3 a = camera.WorldToScreenPoint(bounds.min);
        Vector3 b = camera.WorldToScreenPoint(bounds.max);
        // Rectangle in top-left screen coordinates.
        var rect = new Rect(a.x, ScreenHeight() - b.y, b.x - a.x, b.y - a.y);
        return AnyTouchInRect(rect);
    }

    public static bool IsTouchingBounds(Camera camera, Vector3 centre, Vector3 size)
    {
        return IsTouchingBounds(camera, new Bounds(centre, size));
    }

    public static bool IsTouchingBounds(Camera camera, Renderer renderer)
    {
        return IsTouchingBounds(camera, renderer.bounds);
    }

    public static bool AnyTouchInRect(Rect rect)
    {
        foreach (Vector2 touch in TouchSource())
        {
            if (PointInRect(touch.x, touch.y, rect))
                return true;
        }
        return false;
    }

    // Strict on every side: points on the border are outside.
    public static bool PointInRect(float x, float y, Rect rect)
    {
        float h = ScreenHeight();
        return rect.x < x && x < rect.x + rect.width
            && h - (rect.y + rect.height) < y && y < h - rect.y;
    }

    public static Quaternion SnapYaw(Quaternion rotation, float step)
    {
        Vector3 e = rotation.eulerAngles;
        e.y = e.y - (e.y % step);
        return Quaternion.Euler(e);
    }
}
