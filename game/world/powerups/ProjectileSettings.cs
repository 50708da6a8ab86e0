using System.Collections.Generic;
using OrvexEngine;

// The tuning record of one projectile kind.
public sealed class ProjectileSettings : BaseBehaviour
{
    public List<float> HitValues = new List<float>(7);
    public bool EndsOnHit;
    public bool DeflectsOffObstacles;
    public bool ReportsRacerHits;
    public float SpeedFactor = 1f;
    public float Lifetime = 5f;
    public float Spare;
    public float LaunchHeight;
    public float HitEffectTime;
    public float PushForce;
    public int HitEffectType = 1;
}
