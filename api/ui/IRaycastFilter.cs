namespace OrvexEngine
{
    // Lets a component say whether a UI raycast at a screen point may hit it.
    public interface IRaycastFilter
    {
        bool AcceptsRaycast(Vector2 screenPoint, Camera eventCamera);
    }
}
