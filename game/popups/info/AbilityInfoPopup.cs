using System.Collections.Generic;
using OrvexEngine;

// An item's ability: its name in the title, the ability's text with its
// value (kinds 2 and 3 are fractions shown as percentages), badge and icon.
// Arguments: [item id].
public class AbilityInfoPopup : MenuPanel
{
    public const string AbilityKey = "ability";
    public const string ValuePlaceholder = "value";
    public const string NamePlaceholder = "name";
    public const string TitleKey = "ability_info_title";
    public const string BadgePrefix = "Icons/Badges/";

    public LocalizedTextMesh titleLabel;
    public LocalizedTextMesh descriptionLabel;
    public ToolkitSprite icon;
    public ToolkitSprite badge;
    public DefinitionEntry record;

    public override void SetArguments(EventPayload arguments)
    {
        record = GameDataTables.Instance.TryGetEntry(0, Argument(arguments, 0) as string);
        ShowRecord();
    }

    public void ShowRecord()
    {
        if (record == null)
        {
            Debug.LogError("AbilityInfoPopup: no record to show");
            return;
        }
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        string name = strings.GetString(record.nameKey);
        AbilityRecord ability;
        bool found = record.TryGetAbility(AbilityKey, out ability);
        if (found && descriptionLabel != null)
            descriptionLabel.Key = strings.GetStringWithReplacements(ability.TextKey,
                new Dictionary<string, string> { { ValuePlaceholder, StatText.Shown(ability.Kind, ability.Value) } })
                .ToUpperInvariant();
        if (found && badge != null)
            LocalizedSprite.LoadSpriteCollection(badge, BadgePrefix + ability.BadgeName, true);
        if (icon != null)
            LocalizedSprite.LoadSpriteCollection(icon, SocialLoginRewardPopup.PrimaryIconPrefix + record.iconName, true);
        if (titleLabel != null)
            titleLabel.Key = strings.GetStringWithReplacements(TitleKey,
                new Dictionary<string, string> { { NamePlaceholder, name.ToUpperInvariant() } });
        Debug.Log("AbilityInfoPopup: " + record.id + (found ? " shows its ability " + ability.Name : " has no ability to show"));
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
