using OrvexEngine;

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
