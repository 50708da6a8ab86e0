using System.Collections;
using System.Globalization;
using OrvexEngine;

// A definition card of an upgradable item: also its category (0 or 1) and
// its level, and the popups it opens while the popup input is held. It
// animates a change only for an item with the animated variant.
public class UpgradeCard : DefinitionCard
{
    // Only items with this variant change behind the sequences.
    public const string AnimatedVariantId = "upgrade";

    public int category;
    public bool flag;
    public LocalizedTextMesh levelLabel;

    protected override void ClearFlag()
    {
        flag = false;
    }

    protected override bool AnimatesNow()
    {
        return base.AnimatesNow() && record != null && record.HasVariant(AnimatedVariantId);
    }

    public override void Refresh()
    {
        base.Refresh();
        if (levelLabel == null)
            return;
        levelLabel.Key = record == null ? string.Empty
            : string.Format(CultureInfo.InvariantCulture, UpgradeLevelPanel.LevelFormat, record.CurrentLevel,
                            record.LastLevelIndex);
    }

    public static IEnumerator ShowPopupFlagged(PopupDescriptor request, bool deep)
    {
        EventBus.Broadcast(PopupInput.HeldEvent, true);
        try
        {
            yield return PopupManager.Instance.Show(request, 0f, 0f, 0f, false, null, deep);
        }
        finally
        {
            EventBus.Broadcast(PopupInput.HeldEvent, false);
        }
    }
}
