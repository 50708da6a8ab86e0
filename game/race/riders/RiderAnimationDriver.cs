using OrvexEngine;

// Keeps the rider's and the mount's animators in step with the racer: named
// boolean flags (a flag set without keep falls back after ten updates) and
// states played by index. While posing, the per-frame update does nothing.
public sealed class RiderAnimationDriver
{
    public const int FlagCount = 43;
    public const int LaneLeftFlag = 0;
    public const int LaneRightFlag = 1;
    public const int JumpingFlag = 2;
    public const int DuckingFlag = 3;
    public const int HurtFlag = 15;
    public const int PodiumFlag = 31;
    public const int CelebrateFlag = 34;
    public const int GridSlotFlag = 36;
    // Past the three podium places.
    public const int PlacedPoseOffset = 4;
    public const int StartGoFlag = 42;
    public const int PoseOnState = 2;
    public const int PoseOffState = 3;
    public const int LaunchState = 5;
    public const int AuraState = 10;
    public const int FallState = 24;
    // Updates a flag set without keep stays on.
    public const int FlagUpdates = 10;

    static readonly string[] FlagNames = MakeNames("Flag", FlagCount,
        LaneLeftFlag, "LaneLeft", LaneRightFlag, "LaneRight", JumpingFlag, "Jumping", DuckingFlag, "Ducking",
        HurtFlag, "Hurt", CelebrateFlag, "Celebrate", StartGoFlag, "StartGo");
    static readonly string[] StateNames = MakeNames("State", FallState + 1,
        PoseOnState, "PoseOn", PoseOffState, "PoseOff", LaunchState, "Launch", AuraState, "Aura", FallState, "Fall");

    public Animator rider;
    public Animator mount;
    public bool posing;
    public bool carryLock;
    public bool cueLock;
    bool aura;
    readonly bool[] values = new bool[FlagCount];
    readonly int[] countdowns = new int[FlagCount];

    public void BindAnimators(Animator rider, Animator mount)
    {
        this.rider = rider;
        this.mount = mount;
    }

    public static string FlagName(int index)
    {
        return FlagNames[index];
    }

    public bool GetFlag(int index)
    {
        return values[index];
    }

    public void SetFlag(int index, bool value, bool keep)
    {
        if (index < 0 || index >= FlagCount)
            return;
        values[index] = value;
        countdowns[index] = keep || !value ? 0 : FlagUpdates;
        if (rider != null)
            rider.SetBool(FlagNames[index], value);
        if (mount != null)
            mount.SetBool(FlagNames[index], value);
    }

    public void PlayState(int index)
    {
        if (rider != null)
            rider.Play(StateNames[index]);
        if (mount != null)
            mount.Play(StateNames[index]);
    }

    public void SetJumping(bool on)
    {
        if (values[JumpingFlag] != on)
            SetFlag(JumpingFlag, on, true);
    }

    public void SetDucking(bool on)
    {
        if (values[DuckingFlag] != on)
            SetFlag(DuckingFlag, on, true);
    }

    public void SetAuraState(bool on)
    {
        if (on && !carryLock && !aura)
            PlayState(AuraState);
        aura = on;
    }

    public void SetLaneChange(bool toLeft)
    {
        SetFlag(toLeft ? LaneLeftFlag : LaneRightFlag, true, false);
    }

    public void ClearLaneChange()
    {
        SetFlag(LaneLeftFlag, false, false);
        SetFlag(LaneRightFlag, false, false);
    }

    // The pose of a start grid slot, kept until the race starts.
    public void ShowGridSlot(int slot)
    {
        SetFlag(GridSlotFlag + slot, true, true);
    }

    public void ShowStartGo()
    {
        SetFlag(StartGoFlag, true, true);
    }

    // The pose of a podium place, 0 the winner.
    public void ShowPodiumPlace(int place)
    {
        SetFlag(PodiumFlag + place, true, true);
    }

    // The hurt reaction, or the fall when the racer is down.
    public void PlayHurt(bool hurt)
    {
        if (hurt)
            SetFlag(HurtFlag, true, false);
        else
            PlayState(FallState);
    }

    // The pose of a racer that finished placed.
    public void PlayPlacedPose()
    {
        SetFlag(PodiumFlag + PlacedPoseOffset, true, true);
    }

    public void Celebrate()
    {
        SetFlag(CelebrateFlag, true, false);
    }

    public void PlayLaunch()
    {
        PlayState(LaunchState);
    }

    public void SetPose(bool on)
    {
        posing = on;
        PlayState(on ? PoseOnState : PoseOffState);
    }

    // The per-frame update: counts the unkept flags down and clears them.
    public void ApplyParameters()
    {
        if (posing)
            return;
        for (int i = 0; i < FlagCount; ++i)
            if (countdowns[i] > 0 && --countdowns[i] == 0)
                SetFlag(i, false, false);
    }

    static string[] MakeNames(string prefix, int count, params object[] named)
    {
        var names = new string[count];
        for (int i = 0; i < count; ++i)
            names[i] = prefix + i;
        for (int i = 0; i + 1 < named.Length; i += 2)
            names[(int)named[i]] = (string)named[i + 1];
        return names;
    }
}
