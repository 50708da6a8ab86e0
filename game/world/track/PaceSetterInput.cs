using System.Collections;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Drives the tutorial's pace-setter racer: 10 to 15 units ahead of the
// player, faster when behind or too close, slower when too far ahead, and
// the input codes of the tutorial's triggers for one frame each.
public sealed class PaceSetterInput : EventDrivenBehaviour
{
    public const int Steady = 0;
    public const int Faster = 1;
    public const int Slower = 2;
    public const int Stopped = 3;
    public const float NearGap = 10f;
    public const float FarGap = 15f;
    public const int ReleaseCode = 60;

    public ILaneFollower follower;
    public bool inputApplied;
    public int paceState;

    public override void Start()
    {
        base.Start();
        follower = RaceServices.FindFollower(CachedGameObject);
    }

    public new void Update()
    {
        if (paceState == Stopped)
            return;
        if (inputApplied)
        {
            verticalStep = 0f;
            horizontalStep = 0f;
            inputApplied = false;
        }
        EvaluatePace();
        if (!Tutorial.TutorialRace)
            Stop();
    }

    public void Stop()
    {
        SetState(Stopped);
    }

    public void EvaluatePace()
    {
        IRaceSessionService session = RaceServices.Session;
        ILaneFollower player = session != null ? RaceServices.FindFollower(session.PlayerObject) : null;
        if (follower == null || player == null)
            return;
        Vector3 d = follower.FollowerTransform.position - player.FollowerTransform.position;
        bool ahead = Vector3.Dot(d, CachedTransform.forward) > 0f;
        float gap = d.magnitude;
        int state;
        if (!ahead)
            state = Faster;
        else if (gap > FarGap)
            state = Slower;
        else if (gap >= NearGap)
            state = Steady;
        else
            state = Faster;
        SetState(state);
    }

    public void SetState(int state)
    {
        if (state == paceState)
            return;
        paceState = state;
        var scaled = follower as ISpeedFactorFollower;
        if (scaled == null)
            return;
        switch (state)
        {
            case Steady: scaled.SpeedFactor = 1.0f; break;
            case Faster: scaled.SpeedFactor = 1.1f; break;
            case Slower: scaled.SpeedFactor = 0.9f; break;
            case Stopped: scaled.SpeedFactor = 0.0f; break;
        }
    }

    public bool ApplyInputCode(int code)
    {
        switch (code)
        {
            case Tutorial.CodeUp: verticalStep = 1f; break;
            case Tutorial.CodeLeft: horizontalStep = -1f; break;
            case Tutorial.CodeDown: verticalStep = -1f; break;
            case Tutorial.CodeRight: horizontalStep = 1f; break;
            case ReleaseCode: EventBus.Broadcast(ChargeMeter.ReleaseCharge, CachedGameObject); break;
        }
        inputApplied = true;
        return true;
    }
}
