using System.Collections.Generic;
using OrvexEngine;

// One timed offer: its picture, a caption chosen by its id and its
// description; the button takes the offer. Every close counts as dismissed.
// Arguments: [timed offer entry].
public class OfferPanel : MenuPanel
{
    public const string PicturePrefix = "Sprites/Offers/";
    public const string SpecialIdA = "offer_starter";
    public const string SpecialIdB = "offer_weekend";
    public const string CaptionA = "offer_caption_starter";
    public const string CaptionB = "offer_caption_weekend";
    public const string DefaultCaption = "offer_caption";
    public const string ValuePlaceholder = "value";

    // A sprite that takes the picture's whole texture (the toolkit's sprites
    // take no texture of their own and would keep showing their sheet).
    public Component offerSprite;
    public LocalizedTextMesh descriptionText;
    public OwnableEntry offer;
    public UIItem takeButton;
    // Keyed: the caption shows the string table's text of its key.
    public LocalizedTemplateText captionText;

    public override void SetArguments(EventPayload arguments)
    {
        offer = (OwnableEntry)Argument(arguments, 0);
        // Nothing to show or take: the panel closes as dismissed.
        if (offer == null)
        {
            Debug.LogError("OfferPanel: opened without an offer");
            Close(new EventPayload(new object[0]));
            return;
        }
        Refresh();
    }

    public void Refresh()
    {
        if (takeButton != null)
            takeButton.onClick += b => Take();
        OwnableVariant variant = offer.GetFirstVariant();
        if (offerSprite != null)
            LocalizedSprite.LoadSpriteCollection(offerSprite, PicturePrefix + OwnableTexts.SpriteName(variant), true);
        if (captionText != null)
            captionText.SetKey(offer.Id == SpecialIdA ? CaptionA : offer.Id == SpecialIdB ? CaptionB : DefaultCaption);
        if (descriptionText == null)
            return;
        int type = OwnableTexts.Type(variant);
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        descriptionText.Key = type == 1 || type == 2
            ? strings.GetStringWithReplacements(OwnableTexts.DescriptionKey(variant),
                  new Dictionary<string, string> { { ValuePlaceholder, StatText.Decimal(variant.FloatValue) } })
            : strings.GetString(OwnableTexts.DescriptionKey(variant));
    }

    public void Take()
    {
        if (PopupServices.Offers != null)
            PopupServices.Offers.Take(offer);
        else
            Debug.LogError("OfferPanel: no offer store takes " + offer.Id);
        SaveManager.Save();
        Close(new EventPayload(new object[0]));
    }
}
