using System.Collections.Generic;

// Opens the rider unlocked popup: the characters to show slot by slot, the
// title and message keys, and in purchase mode the price.
public sealed class RiderUnlockedPopupRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/RiderUnlocked";
    public const string BonusLabelPrefix = "bonus_";
    public static readonly string[] BonusLabelSuffixes = { "_outfit_a", "_outfit_b" };

    public readonly List<RiderUnlockedGOPopup.CharacterSettings> characters;
    public readonly string titleKey;
    public readonly string messageKey;
    public readonly Cost cost;
    public readonly bool purchaseMode;

    public RiderUnlockedPopupRequest(List<RiderUnlockedGOPopup.CharacterSettings> characters, string titleKey, string messageKey,
                                     Cost cost, bool purchaseMode)
    {
        this.characters = characters;
        this.titleKey = titleKey;
        this.messageKey = messageKey;
        this.cost = cost;
        this.purchaseMode = purchaseMode;
        Init();
    }

    public RiderUnlockedPopupRequest(string titleKey, string messageKey, Cost cost, bool purchaseMode,
                                     params RiderUnlockedGOPopup.CharacterSettings[] characters)
        : this(new List<RiderUnlockedGOPopup.CharacterSettings>(characters), titleKey, messageKey, cost, purchaseMode)
    {
    }

    // A rider in its basic outfit, with its two bonus outfits when asked;
    // the price is the catalogue's for the rider.
    public static RiderUnlockedPopupRequest ForRider(string titleKey, string messageKey, bool purchaseMode,
                                                     DefinitionEntry definition, bool withBonus)
    {
        string riderId = definition != null ? definition.id : null;
        Cost cost = riderId != null ? RiderScreenServices.Current.Price(riderId, PlayerSaveData.DefaultVariantId) : null;
        var characters = new List<RiderUnlockedGOPopup.CharacterSettings>
        {
            new RiderUnlockedGOPopup.CharacterSettings(definition, PlayerSaveData.DefaultVariantId, string.Empty),
        };
        if (withBonus)
        {
            string stem = NameStem(definition != null ? definition.nameKey : string.Empty);
            for (int i = 0; i < RiderSelectScreen.BonusVariantIds.Length; ++i)
                characters.Add(new RiderUnlockedGOPopup.CharacterSettings(definition, RiderSelectScreen.BonusVariantIds[i],
                                                                          BonusLabelPrefix + stem + BonusLabelSuffixes[i]));
        }
        return new RiderUnlockedPopupRequest(characters, titleKey, messageKey, cost, purchaseMode);
    }

    // The name key without its marker part.
    public static string NameStem(string nameKey)
    {
        string stem = nameKey ?? string.Empty;
        int marker = stem.IndexOf(RiderSelectScreen.OutfitKeyMarker, System.StringComparison.Ordinal);
        return marker >= 0 ? stem.Substring(0, marker) : stem;
    }

    public override object[] GetArguments()
    {
        return new object[] { characters, titleKey, messageKey, cost, purchaseMode };
    }

    public override void Init()
    {
        Init(PrefabPath, "RiderUnlocked");
    }
}
