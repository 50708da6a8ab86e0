// The three lanes of a track piece across its local x axis.
public static class LaneRule
{
    public const float Edge = 2.5f;
    public const int Left = 1;
    public const int Middle = 2;
    public const int Right = 3;

    public static int LaneOf(float localX)
    {
        if (localX <= -Edge)
            return Left;
        return localX >= Edge ? Right : Middle;
    }

    // Left and right swap by the shift; the middle stays.
    public static float Swapped(float localX, float shift)
    {
        int lane = LaneOf(localX);
        if (lane == Left)
            return localX + shift;
        return lane == Right ? localX - shift : localX;
    }
}
