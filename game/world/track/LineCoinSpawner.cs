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
