using System.Collections;
using OrvexEngine;

// An approach mover carrying a breakable obstacle: when the obstacle is
// launched, its child turns round and travels the other way, five times as
// fast.
public sealed class RecoilApproachMover : ApproachMover
{
    public const string RecoilSound = "SoundCue046";

    public BreakableObstacle obstacle;
    public GameObject revealObject;
    public bool recoiled;

    public override void Start()
    {
        base.Start();
        LinkObstacle();
    }

    public void LinkObstacle()
    {
        if (obstacle != null)
            obstacle.SetLaunchHandler(OnObstacleLaunched);
    }

    public void OnObstacleLaunched(Vector3 direction)
    {
        if (recoiled)
            return;
        Debug.Log("RecoilApproachMover: " + name + " sends " + (movedObject != null ? movedObject.name : "nothing") +
                  " back, " + (obstacle != null ? obstacle.name : "no obstacle") + " launched");
        EventBus.Broadcast(RecoilSound, CachedGameObject);
        CachedGameObject.tag = RacerTags.PlayerTag;
        range = 1000.0f;
        stopAtRest = false;
        speedPercent *= 5.0f;
        invert = !invert;
        obstacle.approachFromRear = false;
        obstacle.wasHit = false;
        recoiled = true;
        if (revealObject != null)
            revealObject.SetActive(true);
    }
}
