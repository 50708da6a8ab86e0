using System;
using OrvexEngine;

// Drives the animator of a rival racer model: its controller chosen by the
// character's definition, the waiting and move flags the encounter sets,
// and a stop while the race is paused.
public class RivalRacerAnimator : BaseBehaviour
{
    public const char NameSeparator = '_';
    public const string SpecialPoseController = "RivalSpecialPose";
    public const string DefaultController = "RivalDefault";
    public const string WaitingFlag = "Waiting";
    public const string MoveAFlag = "MoveA";
    public const string MoveBFlag = "MoveB";
    public const string LandFlag = "Land";

    public Animator animator;

    public override void Start()
    {
        base.Start();
        animator = GetComponentInChildren<Animator>();
        string id = FindCharacterId(name);
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(0, id);
        string controller = DefaultController;
        if (entry == null)
            Debug.LogWarning("RivalRacerAnimator: no character " + id + " for model " + name);
        else if (entry.specialPose)
            controller = SpecialPoseController;
        if (animator != null)
            AnimatorControllerCache.SetController(animator, controller);
        Debug.Log("RivalRacerAnimator: " + name + " is character " + id + " on " + controller);
    }

    // The character a rival model stands for: the name's first part when the
    // character table holds it. The game's ids may hold the separator
    // themselves, and the pool names a rival after its model's file, so
    // otherwise the character whose rival model file begins the name.
    public static string FindCharacterId(string modelName)
    {
        string[] parts = modelName.Split(new[] { NameSeparator }, StringSplitOptions.RemoveEmptyEntries);
        string first = parts.Length > 0 ? parts[0] : string.Empty;
        GameDataTables tables = GameDataTables.Instance;
        if (tables.TryGetEntry(0, first) != null)
            return first;
        foreach (string id in tables.GetTableEntries(0))
        {
            string file = tables.TryGetEntry(0, id).FindVariantFile(RivalRacerPool.DefaultVariant);
            if (!string.IsNullOrEmpty(file) && (modelName == file || modelName.StartsWith(file + NameSeparator, StringComparison.Ordinal)))
                return id;
        }
        return first;
    }

    public void Update()
    {
        if (animator != null)
            animator.enabled = !RaceSession.isPausedGlobal;
    }

    public void SetWaiting()
    {
        SetFlag(WaitingFlag);
    }

    public void SetFlag(string flag)
    {
        if (animator != null)
            animator.SetBool(flag, true);
    }

    public void ResetFlags()
    {
        if (animator == null)
            return;
        animator.SetBool(WaitingFlag, true);
        animator.SetBool(MoveAFlag, false);
        animator.SetBool(MoveBFlag, false);
        animator.SetBool(LandFlag, false);
    }
}
