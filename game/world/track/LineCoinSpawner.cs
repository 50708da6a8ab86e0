using OrvexEngine;

// A straight row of coins along the track.
public class LineCoinSpawner : AbstractCoinSpawner
{
    public float spacing = 5.0f;
    public float appliedSpacing;

    public override bool CanSpawn()
    {
        return spacing >= 0f && base.CanSpawn();
    }

    public override void ApplySettings()
    {
        base.ApplySettings();
        appliedSpacing = spacing;
    }

    public override bool HaveSettingsChanged()
    {
        return base.HaveSettingsChanged() || spacing != appliedSpacing;
    }

    public override CoinLocation[] ComputeCoinLocations(int count, float step, TrackAnchor anchor)
    {
        var locations = new CoinLocation[System.Math.Max(0, count)];
        for (int i = 0; i < locations.Length; ++i)
        {
            bool forward;
            int k;
            RowStep(i, out forward, out k);
            CoordinateSystem cs = GetCoordinateSystem(forward, spacing * k, anchor);
            Vector3 local = CachedTransform.InverseTransformPoint(cs.position);
            local.x += LateralShift(k, count, anchor);
            locations[i] = new CoinLocation
            {
                position = local,
                rotation = GetCoinRotation(cs.forward, cs.up, RotationIndex(count, forward, k)),
            };
        }
        return locations;
    }

    // Centred rows alternate behind and ahead of the anchor (coin 0 at it);
    // forward rows run ahead; any other mode stacks every coin at the anchor.
    void RowStep(int i, out bool forward, out int k)
    {
        switch (rowMode)
        {
            case CoinRowMode.Centred:
                forward = i % 2 == 1;
                k = (i + 1) / 2;
                break;
            case CoinRowMode.Forward:
                forward = true;
                k = i;
                break;
            default:
                forward = true;
                k = 0;
                break;
        }
    }

    // Sideways shift of the coin at step k, in local x.
    protected virtual float LateralShift(int k, int count, TrackAnchor anchor)
    {
        return 0f;
    }
}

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

// Coins on a parabolic arc matching the player's jump.
public sealed class JumpArcCoinSpawner : AbstractCoinSpawner
{
    public const float DefaultArcHeight = 4.4f;
    public const float DefaultJumpDuration = 0.8f;

    static RacerController PlayerRacer
    {
        get
        {
            IRaceSessionService session = RaceServices.Session;
            GameObject player = session != null ? session.PlayerObject : null;
            return player != null ? player.GetComponent<RacerController>() : null;
        }
    }

    public override bool CanSpawn()
    {
        return base.CanSpawn() && RaceServices.Session != null && RaceServices.Session.PlayerObject != null;
    }

    public override CoinLocation[] ComputeCoinLocations(int count, float step, TrackAnchor anchor)
    {
        RacerController player = PlayerRacer;
        float h = player != null ? 2f * player.jumpHeight : DefaultArcHeight;
        float t = player != null ? player.jumpDuration : DefaultJumpDuration;
        float length = GetRaceValue() * t;
        int n = System.Math.Max(0, count);
        int m = n % 2 == 1 ? n : n + 1;
        float spacingStep = m > 1 ? length / (m - 1) : 0f;
        var locations = new CoinLocation[n];
        for (int i = 0; i < n; ++i)
        {
            bool forward = true;
            int k = 0;
            float d = 0f;
            float u = 0f;
            if (rowMode == CoinRowMode.Centred || rowMode == CoinRowMode.Forward)
            {
                forward = i % 2 == 0;
                k = (i + 1) / 2;
                d = SafeDivide(length * (spacingStep * k), spacingStep * n);
                u = SafeDivide(d, length / 2f);
            }
            CoordinateSystem cs = GetCoordinateSystem(forward, d, anchor);
            float y = h - h * u * u;
            Vector3 point = cs.position + cs.up * y;
            Quaternion q = GetCoinRotation(cs.forward, cs.up, RotationIndex(n, forward, k));
            locations[i] = new CoinLocation
            {
                position = CachedTransform.InverseTransformPoint(point),
                rotation = q * q,
            };
        }
        Vector3 top = n > 0 ? CachedTransform.TransformPoint(locations[0].position) : CachedTransform.position;
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "JumpArcCoinSpawner: {0} coins over a jump {1:0.#} long and {2:0.#} high, its top at ({3:0.#}, {4:0.#}, {5:0.#})",
                                n, length, h, top.x, top.y, top.z));
        return locations;
    }
}
