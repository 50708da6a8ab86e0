using OrvexEngine;

// A racer's charge settings: what a settings bonus adds and how long the
// meter rests after a release.
public sealed class ChargeSettings : MonoBehaviour
{
    public float settingsBonus = 10f;
    public float postReleaseDelay = 1f;
}
