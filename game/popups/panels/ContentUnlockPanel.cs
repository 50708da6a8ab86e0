using System.Collections.Generic;
using OrvexEngine;

// A content definition with its ownable entry; the button unlocks the
// content for the player. Every close counts as dismissed.
// Arguments: [content id].
public class ContentUnlockPanel : MenuPanel
{
    // [component, string], the event on which screens announce their buttons.
    public const string ButtonAnnouncedEvent = "ButtonAnnounced";
    public const string ButtonName = "content_unlock";
    public const string PicturePrefix = "Sprites/Ownables/";
    public const string ValuePlaceholder = "value";

    public LocalizedTextMesh titleText;
    public LocalizedTextMesh nameText;
    public ToolkitSprite contentSprite;
    public LocalizedTextMesh descriptionText;
    public ContentDefinition definition;
    public OwnableEntry ownable;
    public UIItem unlockButton;

    public override void SetArguments(EventPayload arguments)
    {
        string id = Argument(arguments, 0) as string;
        definition = PopupServices.Content != null ? PopupServices.Content.TryGetDefinition(id) : null;
        ownable = definition != null ? OwnableCatalog.Instance.TryGetEntry(definition.ownableId) : null;
        EventBus.Broadcast(ButtonAnnouncedEvent, unlockButton, ButtonName);
        if (unlockButton != null)
            unlockButton.onClick += b => Unlock();
        if (ownable == null)
        {
            Debug.LogError("ContentUnlockPanel: no content or ownable entry for " + id);
            return;
        }
        OwnableVariant variant = ownable.GetFirstVariant();
        if (contentSprite != null)
            LocalizedSprite.LoadSpriteCollection(contentSprite, PicturePrefix + OwnableTexts.SpriteName(variant), true);
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        string name = strings.GetString(OwnableTexts.NameKey(variant));
        if (nameText != null)
            nameText.Key = name;
        if (titleText != null)
            titleText.Key = name;
        if (descriptionText == null)
            return;
        string description = OwnableTexts.DescriptionKey(variant);
        descriptionText.Key = string.IsNullOrEmpty(description)
            ? variant.Value
            : strings.GetStringWithReplacements(description, new Dictionary<string, string> { { ValuePlaceholder, variant.Value } });
    }

    // Appends without a duplicate check, as every unlock is recorded.
    public void Unlock()
    {
        if (definition != null)
            SaveManager.Data.UnlockedContentIds.Add(definition.id);
        SaveManager.Save();
        Close(new EventPayload(new object[0]));
    }
}
