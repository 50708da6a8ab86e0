using OrvexEngine;

// The immediate-mode GUI draws its skin's text at one pixel size, which
// reads well on a 320x240 screen and grows small on larger ones. Screens
// that draw with it scale their pass by how much larger the screen is than
// that size, the smaller of its two sides' ratios, so whatever fits at
// 320x240 fits on every screen; a screen no larger draws unscaled.
public static class ImmediateGuiScale
{
    public const float ReferenceWidth = 320f;
    public const float ReferenceHeight = 240f;

    public static float For(float screenWidth, float screenHeight)
    {
        float scale = Mathf.Min(screenWidth / ReferenceWidth, screenHeight / ReferenceHeight);
        return scale > 1f ? scale : 1f;
    }

    // Scales the GUI pass for the current screen and returns the previous
    // matrix, which the caller puts back once it has drawn.
    public static Matrix4x4 Begin(out float scale)
    {
        scale = For(Screen.width, Screen.height);
        Matrix4x4 previous = GUI.transformMatrix;
        GUI.transformMatrix = Matrix4x4.TRS(Vector3.zero, Quaternion.identity, new Vector3(scale, scale, 1f)) * previous;
        return previous;
    }

    // A rectangle given in screen pixels, in the scaled pass's units.
    public static Rect Unscaled(Rect screenRect, float scale)
    {
        return new Rect(screenRect.x / scale, screenRect.y / scale, screenRect.width / scale, screenRect.height / scale);
    }
}
