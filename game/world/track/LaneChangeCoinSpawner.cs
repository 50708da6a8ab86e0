using OrvexEngine;

// A row that shifts sideways into the neighbouring lane, once (a ramp) or
// back and forth (a zigzag).
public sealed class LaneChangeCoinSpawner : LineCoinSpawner
{
    public const float LaneWidth = 5.0f;

    public bool zigzag;
    public bool shiftToRightFromMiddle = true;
    public float shiftLength = 3.0f;

    protected override float LateralShift(int k, int count, TrackAnchor anchor)
    {
        int lane = anchor.second != null ? anchor.second.Spline.LaneIndex : 1;
        float side = lane == 0 ? 1f : lane == 2 ? -1f : shiftToRightFromMiddle ? 1f : -1f;
        float f;
        if (zigzag)
        {
            float w = 6f / shiftLength;
            f = (w - Mathf.Abs(ModFloat(k, 2f * w) - w)) / w;
        }
        else
        {
            f = Mathf.Clamp01((k - (count / 2f - shiftLength / 2f)) / shiftLength);
        }
        return f * side * LaneWidth;
    }

    public override CoinLocation[] ComputeCoinLocations(int count, float step, TrackAnchor anchor)
    {
        CoinLocation[] locations = base.ComputeCoinLocations(count, step, anchor);
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "LaneChangeCoinSpawner: {0} coins from lane {1} into the next at {2:0.#}", locations.Length,
                                anchor.second != null ? anchor.second.Spline.LaneIndex : -1, CachedTransform.position.z));
        return locations;
    }

    // The remainder with the dividend's sign, as the C library's fmod.
    static float ModFloat(float a, float b)
    {
        return a % b;
    }
}
