using System;

// What the computer racers ask of the asset loader and the race session
// beyond the race services: the progress easing and its forced ease-off,
// the difficulty's reaction chance, the ease-off progress limit and the
// halt of decisions.
public static class OpponentServices
{
    // While set, computer racers ease off before the progress limit.
    public static bool ProgressEasing;
    // Set by an opponent zone: every computer racer eases off now.
    public static bool ForceEaseOff;
    // The difficulty's reaction chance in percent.
    public static Func<int> DifficultyChance;
    // While true, computer racers make no decisions.
    public static Func<bool> Halted;
    // Progress below which easing off is allowed.
    public static float EaseOffProgressLimit = 0.6f;
    // The root of the current tile set, whose children are named after the
    // lane records' objects; none while no tile set is loaded. Unset, the
    // tile-set transition manager's own object is the root.
    public static Func<OrvexEngine.Transform> TilesetRoot;

    public static OrvexEngine.Transform CurrentTilesetRoot()
    {
        if (TilesetRoot != null)
            return TilesetRoot();
        TilesetTransitionManager manager = SingletonBehaviour<TilesetTransitionManager>.Instance;
        return manager != null && !manager.IsDestroyed ? manager.transform : null;
    }

    public static int GetDifficultyChance()
    {
        return DifficultyChance != null ? DifficultyChance() : 0;
    }

    public static bool IsHalted
    {
        get { return Halted != null && Halted(); }
    }

    public static void Clear()
    {
        ProgressEasing = false;
        ForceEaseOff = false;
        DifficultyChance = null;
        Halted = null;
        EaseOffProgressLimit = 0.6f;
        TilesetRoot = null;
    }
}
