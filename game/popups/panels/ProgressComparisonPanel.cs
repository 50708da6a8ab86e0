using System;
using System.Globalization;
using OrvexEngine;

// Two saved game states side by side; only the player's choice of one of
// them closes the panel (the first accepted, the second dismissed).
// Arguments: left texts 1-3, content id, item id, saved at; then the same for the right.
public class ProgressComparisonPanel : MenuPanel
{
    public const string FirstChoiceResult = "choose_left";
    public const string SecondChoiceResult = "choose_right";
    public const string PlaceholderText = "-";
    public const string LeftFallbackPicture = "compare_left_picture";
    public const string RightFallbackPicture = "compare_right_picture";
    public const string ItemPicturePrefix = "Sprites/Riders/";
    public const string MomentFormatA = "yyyy-MM-dd";
    public const string MomentFormatB = "HH:mm";

    public string[] leftTexts = { PlaceholderText, PlaceholderText, PlaceholderText };
    public string leftContentId = string.Empty;
    public string leftItemId = string.Empty;
    public string[] rightTexts = { PlaceholderText, PlaceholderText, PlaceholderText };
    public string rightContentId = string.Empty;
    public string rightItemId = string.Empty;
    public LocalizedTextMesh[] leftTextFields = new LocalizedTextMesh[3];
    public LocalizedTemplateText leftContentImage;
    public LocalizedTextMesh leftMomentTextA;
    public LocalizedTextMesh leftMomentTextB;
    public ToolkitSprite leftItemSprite;
    public LocalizedTextMesh[] rightTextFields = new LocalizedTextMesh[3];
    public LocalizedTemplateText rightContentImage;
    public LocalizedTextMesh rightMomentTextA;
    public LocalizedTextMesh rightMomentTextB;
    public ToolkitSprite rightItemSprite;
    public GameObject content;
    public DateTime leftSavedAt;
    public DateTime rightSavedAt;

    public override void SetArguments(EventPayload arguments)
    {
        if (content != null)
            content.SetActive(true);
        for (int i = 0; i < 3; ++i)
            leftTexts[i] = (string)Argument(arguments, i);
        leftContentId = (string)Argument(arguments, 3);
        leftItemId = (string)Argument(arguments, 4);
        leftSavedAt = (DateTime)Argument(arguments, 5);
        for (int i = 0; i < 3; ++i)
            rightTexts[i] = (string)Argument(arguments, 6 + i);
        rightContentId = (string)Argument(arguments, 9);
        rightItemId = (string)Argument(arguments, 10);
        rightSavedAt = (DateTime)Argument(arguments, 11);
        FillSide(leftTexts, leftTextFields, leftContentId, leftContentImage, LeftFallbackPicture, leftItemId,
                 leftItemSprite, leftSavedAt, leftMomentTextA, leftMomentTextB);
        FillSide(rightTexts, rightTextFields, rightContentId, rightContentImage, RightFallbackPicture, rightItemId,
                 rightItemSprite, rightSavedAt, rightMomentTextA, rightMomentTextB);
    }

    static void FillSide(string[] texts, LocalizedTextMesh[] fields, string contentId, LocalizedTemplateText image,
                         string fallbackPicture, string itemId, ToolkitSprite itemSprite, DateTime savedAt,
                         LocalizedTextMesh momentA, LocalizedTextMesh momentB)
    {
        for (int i = 0; i < fields.Length && i < texts.Length; ++i)
            if (fields[i] != null)
                fields[i].Key = texts[i];
        ContentDefinition definition = PopupServices.Content != null ? PopupServices.Content.TryGetDefinition(contentId) : null;
        if (image != null)
            image.SetKey(definition != null ? definition.pictureKey : fallbackPicture);
        DefinitionEntry record = string.IsNullOrEmpty(itemId) ? null : GameDataTables.Instance.TryGetEntry(0, itemId);
        if (record != null && itemSprite != null)
            LocalizedSprite.LoadSpriteCollection(itemSprite, ItemPicturePrefix + record.spriteCollection, true);
        if (momentB != null)
            momentB.Key = savedAt.ToString(MomentFormatB, CultureInfo.InvariantCulture);
        if (momentA != null)
            momentA.Key = savedAt.ToString(MomentFormatA, CultureInfo.InvariantCulture);
    }

    // The global close events pass the cancel result: they leave it open.
    public override void Close(EventPayload result)
    {
        object first = Argument(result, 0);
        if (FirstChoiceResult.Equals(first))
            accepted = true;
        else if (SecondChoiceResult.Equals(first))
            dismissed = true;
    }
}
