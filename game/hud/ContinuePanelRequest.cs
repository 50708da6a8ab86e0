using OrvexEngine;

// Opens the continue panel: the level's own prefab when it hands one in,
// else the panel under its resource name.
public sealed class ContinuePanelRequest : PopupDescriptor
{
    public const string ResourcePath = "Popups/ContinuePanel";

    readonly GameObject prefab;

    public ContinuePanelRequest(GameObject prefab)
    {
        this.prefab = prefab;
    }

    public override void Init()
    {
        Init(ResourcePath, ContinuePanel.ScreenName);
    }

    protected override Object LoadPrefab()
    {
        return prefab != null ? prefab : base.LoadPrefab();
    }
}
