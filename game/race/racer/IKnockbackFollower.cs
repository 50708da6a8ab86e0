// The follower's knock-back value, which a projectile hit sets.
public interface IKnockbackFollower
{
    float Knockback { get; set; }
}
