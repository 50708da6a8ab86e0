using System.Collections.Generic;
using OrvexEngine;

// The model, explosion and shooter-effect prefabs of one projectile kind.
public sealed class ProjectileVisualSet : BaseBehaviour
{
    public GameObject ModelPrefab;
    public ParticleSystem ExplosionPrefab;
    public ParticleSystem ShooterEffectPrefab;
    public Object Spare;
}
