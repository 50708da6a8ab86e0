using OrvexEngine;

// One racer inside an obstacle's trigger volume.
public sealed class ObstacleHitRecord
{
    public Transform racerTransform;
    public EventDrivenBehaviour primaryPart;
    public ChaseTarget secondaryPart;
    public bool handled;
    public bool nearMissSent;
    public float lastDot;
    public float lastDistance;

    public ObstacleHitRecord(Transform racerTransform, EventDrivenBehaviour part, float dot, float distance)
    {
        this.racerTransform = racerTransform;
        primaryPart = part;
        lastDot = dot;
        lastDistance = distance;
    }

    public ObstacleHitRecord(Transform racerTransform, ChaseTarget part, float dot, float distance)
    {
        this.racerTransform = racerTransform;
        secondaryPart = part;
        lastDot = dot;
        lastDistance = distance;
    }
}
