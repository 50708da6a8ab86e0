using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Names something that has just become available (an item of the first or
// second table, one of their variants, or a feature) with its picture and one
// button to the screen where it is used. The follow-up popup is queued on
// scheduler channel 0, so notices closed in a row open theirs in turn.
// Arguments: [UnlockNoticeKind, definition or null].
public class UnlockNoticePanel : MenuSubPanel
{
    public const int FollowUpChannel = 0;
    // [bool busy]
    public const string PopupBusyEvent = "PopupBusy";
    public const string FirstVariantCaption = "unlock_first_variant";
    public const string SecondVariantCaption = "unlock_second_variant";
    public const string FirstCaptionTemplate = "unlock_first_caption";
    public const string SecondCaptionTemplate = "unlock_second_caption";
    public const string FirstNamePlaceholder = "item";
    public const string SecondNamePlaceholder = "board";
    public const string FeatureCaption = "unlock_feature_caption";
    public const string FirstSpritePrefix = "Sprites/Riders/";
    public const string SecondSpritePrefix = "Sprites/Boards/";
    public const string FeatureSprite = "Sprites/Features/feature";
    // The first table's item screen is the rider screen, whose second
    // argument is the look it shows: a rider unlocked shows its default one.
    public const string FirstItemText = PlayerSaveData.DefaultVariantId;
    public const string FeatureSection = "features";

    public LocalizedTextMesh nameText;
    public LocalizedTextMesh captionText;
    // A toolkit sprite that takes a texture.
    public Component itemSprite;
    public GameObject pictureFrame;
    public GameObject variantBadge;
    public UIItem firstTableButton;
    public UIItem secondTableButton;
    public UIItem featureButton;
    public DefinitionEntry definition;
    public UnlockNoticeKind kind;
    public bool isVariant;
    // The popup the button queued, if any.
    public PopupDescriptor followUp;

    public override void SetArguments(EventPayload arguments)
    {
        kind = (UnlockNoticeKind)Argument(arguments, 0);
        if (kind != UnlockNoticeKind.Feature)
            definition = (DefinitionEntry)Argument(arguments, 1);
        isVariant = kind == UnlockNoticeKind.FirstTableVariant || kind == UnlockNoticeKind.SecondTableVariant;
        if (kind == UnlockNoticeKind.FirstTableItem || kind == UnlockNoticeKind.FirstTableVariant)
            ShowItem(FirstVariantCaption, FirstCaptionTemplate, FirstNamePlaceholder, FirstSpritePrefix, firstTableButton, OnFirstTable);
        else if (kind == UnlockNoticeKind.SecondTableItem || kind == UnlockNoticeKind.SecondTableVariant)
            ShowItem(SecondVariantCaption, SecondCaptionTemplate, SecondNamePlaceholder, SecondSpritePrefix, secondTableButton, OnSecondTable);
        else if (kind == UnlockNoticeKind.Feature)
            ShowFeature();
    }

    void ShowItem(string variantCaption, string template, string placeholder, string spritePrefix, UIItem button,
                  System.Action handler)
    {
        // The labels show what they are given, so the keys are looked up here.
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        if (nameText != null)
            nameText.Key = strings.GetString(definition.nameKey);
        if (captionText != null)
        {
            captionText.Key = isVariant
                ? strings.GetString(variantCaption)
                : strings.GetStringWithReplacements(template,
                      new Dictionary<string, string> { { placeholder, strings.GetString(definition.nameKey) } });
        }
        if (variantBadge != null)
            variantBadge.SetActive(isVariant);
        if (itemSprite != null)
            LocalizedSprite.LoadSpriteCollection(itemSprite, spritePrefix + definition.spriteCollection, true);
        if (button != null)
            button.onClick += b => handler();
        ShowOnly(button);
    }

    void ShowFeature()
    {
        if (captionText != null)
            captionText.Key = LocalizationStringTable.Instance.GetString(FeatureCaption);
        if (pictureFrame != null)
            pictureFrame.SetActive(false);
        if (variantBadge != null)
            variantBadge.SetActive(false);
        if (itemSprite != null)
            LocalizedSprite.LoadSpriteCollection(itemSprite, FeatureSprite, true);
        if (featureButton != null)
            featureButton.onClick += b => OnFeature();
        ShowOnly(featureButton);
    }

    void ShowOnly(UIItem shown)
    {
        foreach (UIItem button in new[] { firstTableButton, secondTableButton, featureButton })
            if (button != null)
                button.gameObject.SetActive(button == shown);
    }

    public void OnFirstTable()
    {
        FollowUp(new FirstTableItemDescriptor(definition.id, isVariant ? string.Empty : FirstItemText));
    }

    public void OnSecondTable()
    {
        FollowUp(new SecondTableItemDescriptor(definition.id));
    }

    public void OnFeature()
    {
        FeaturePanelDescriptor.startSection = FeatureSection;
        FeaturePanelDescriptor.startIndex = 0;
        FollowUp(new FeaturePanelDescriptor());
    }

    // Closes as accepted; the queued popup opens once this one and every
    // routine queued before it are done.
    void FollowUp(PopupDescriptor descriptor)
    {
        followUp = descriptor;
        if (CoroutineScheduler.Exists)
            CoroutineScheduler.Instance.Enqueue(ShowFollowUp(descriptor), FollowUpChannel);
        else
            Debug.LogError("UnlockNoticePanel: no scheduler for the follow-up " + descriptor.GetType().Name);
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public static IEnumerator ShowFollowUp(PopupDescriptor descriptor)
    {
        EventBus.Broadcast(PopupBusyEvent, true);
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.ShowAfterBroadcasts(descriptor, PopupManager.panelKindsToClose);
        EventBus.Broadcast(PopupBusyEvent, false);
    }
}
