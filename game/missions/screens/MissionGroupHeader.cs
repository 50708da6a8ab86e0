using OrvexEngine;

// The mission group being played: name, details, group count and a
// portrait of the selected character; hidden while no group is played.
public class MissionGroupHeader : BaseBehaviour
{
    public const string PortraitPrefix = "Portraits";
    public const string PortraitSeparator = "/";
    public const string PortraitNameNoise = "_menu";
    public const string PortraitSuffix = "_portrait";
    public const string FreePlayKey = "mission_free_play";
    public const string AllGroupsKey = "mission_all_groups";
    public const string GroupKey = "mission_group";
    public const string Separator = " ";
    public const string CountSeparator = "/";

    public TextLabel nameLabel;
    public TextLabel detailsLabel;
    public TextLabel countLabel;
    public ToolkitSprite portrait;

    bool portraitMissingNamed;

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(MissionEvents.MissionProgress, this, p => Refresh());
        Refresh();
    }

    // Without a group being played the header shows nothing, not an empty
    // frame.
    public void Refresh()
    {
        MissionGroup group = GeneralMissionManager.Exists ? GeneralMissionManager.Instance.FindCurrentGroup() : null;
        ShowParts(group != null);
        if (group == null)
            return;
        if (nameLabel != null)
            nameLabel.Text = MissionTexts.Localize(group.Name);
        if (detailsLabel != null)
            detailsLabel.Text = MissionTexts.Localize(group.Details);
        if (portrait != null)
            ShowPortrait();
        int groups = PlayerProgressTracker.Exists ? PlayerProgressTracker.Instance.MissionGroups.Count : 0;
        string count = groups == 0
            ? MissionTexts.Localize(FreePlayKey) + Separator + MissionTexts.Localize(AllGroupsKey)
            : MissionTexts.Localize(GroupKey) + Separator + 1 + CountSeparator + groups;
        if (countLabel != null)
            countLabel.Text = count;
        Debug.Log("MissionGroupHeader: group " + group.Id + ", " + count);
    }

    void ShowParts(bool shown)
    {
        foreach (Transform part in transform)
            part.gameObject.SetActive(shown);
    }

    // A missing portrait is named once; the header goes on without it.
    void ShowPortrait()
    {
        string name = SaveManager.Data.GetSelectionNameOrDefault().Replace(PortraitNameNoise, string.Empty);
        string path = PortraitPrefix + PortraitSeparator + name + PortraitSuffix;
        var texture = Resources.Load(path) as Texture2D;
        if (texture == null)
        {
            if (!portraitMissingNamed)
                Debug.LogWarning("MissionGroupHeader: no portrait " + path);
            portraitMissingNamed = true;
            return;
        }
        Renderer shown = portrait.GetComponent<Renderer>();
        if (shown != null && shown.material != null)
            shown.material.mainTexture = texture;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
