using OrvexEngine;

// Opens the quick continue: the level's own prefab when it hands one in,
// else the panel under its resource name.
public sealed class QuickContinuePanelRequest : PopupDescriptor
{
    public const string ResourcePath = "Popups/QuickContinuePanel";
    public const string ScreenName = "QuickContinuePanel";

    readonly GameObject prefab;

    public QuickContinuePanelRequest(GameObject prefab)
    {
        this.prefab = prefab;
    }

    public override void Init()
    {
        Init(ResourcePath, ScreenName);
    }

    protected override Object LoadPrefab()
    {
        return prefab != null ? prefab : base.LoadPrefab();
    }
}
