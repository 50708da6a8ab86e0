using System.Globalization;
using OrvexEngine;

// What the rider screen shows beside the rider's name: its perk (the first
// listed stat that is not hidden), its portrait and class pictures, and its
// emblem with the emblem's colour.
public partial class RiderSelectScreen
{
    public const int HiddenPerkKind = 4;
    public const string PerkValuePlaceholder = "{value}";
    public const string PerkIconFormat = "Icons/Perks/{0}";
    public const string EmblemFormat = "Emblems/{0}";
    public const string ClassImagePrefix = "rider_class_";
    public const string ClassSpritePrefix = "class_";
    public const string NoPerkError = "Rider screen: no perk to show for ";

    public LocalizedImage portraitImage;
    public LocalizedImage classImage;
    public ToolkitSprite classSprite;
    public LocalizedTextMesh perkText;
    public ToolkitSprite perkIcon;
    public ToolkitSprite emblemSprite;
    public ToolkitSprite emblemTint;

    void RefreshDetails(DefinitionEntry definition)
    {
        RefreshPerk(definition);
        RefreshClassIcons(definition);
        RefreshEmblem();
        if (portraitImage != null && definition != null)
            portraitImage.SetKey(definition.imageKey);
    }

    // Kinds 1 and 3 are fractions shown as percentages.
    public static float ShownPerkValue(DefinitionStat perk)
    {
        return perk.type == 1 || perk.type == 3 ? perk.value * 100f : perk.value;
    }

    // A screen without a perk display has nothing to complain about.
    void RefreshPerk(DefinitionEntry definition)
    {
        if (perkText == null && perkIcon == null)
            return;
        DefinitionStat perk = definition != null ? definition.StatEntries.Find(s => s.type != HiddenPerkKind) : null;
        if (perk == null)
        {
            Debug.LogError(NoPerkError + CurrentRiderId);
            return;
        }
        if (perkIcon != null)
            LocalizedSprite.LoadSpriteCollection(perkIcon, string.Format(CultureInfo.InvariantCulture, PerkIconFormat, perk.iconName), true);
        if (perkText != null)
        {
            string value = PlayerNumbers.Decimal(ShownPerkValue(perk));
            perkText.Key = (Services.Localize(perk.templateKey) ?? string.Empty).Replace(PerkValuePlaceholder, value);
        }
    }

    void RefreshClassIcons(DefinitionEntry definition)
    {
        string riderClass = definition != null ? definition.className.ToLowerInvariant() : string.Empty;
        if (classImage != null)
            classImage.SetKey(ClassImagePrefix + riderClass);
        if (classSprite != null)
            classSprite.SetSprite(ClassSpritePrefix + riderClass);
    }

    void RefreshEmblem()
    {
        TrackObject emblem = TrackObject.FindRegistered(CurrentRiderId);
        if (emblemSprite != null)
        {
            emblemSprite.gameObject.SetActive(emblem != null);
            if (emblem != null)
                LocalizedSprite.LoadSpriteCollection(emblemSprite, string.Format(CultureInfo.InvariantCulture, EmblemFormat, emblem.id), true);
        }
        if (emblemTint != null && emblem != null)
            emblemTint.Color = emblem.tint;
    }
}
