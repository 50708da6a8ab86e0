using System;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// A time-limited piece of content with a live countdown to its end.
// Arguments: [content definition].
public class TimedContentPopup : MenuPanel
{
    public const string HeadlineA = "timed_content_headline_a";
    public const string HeadlineB = "timed_content_headline_b";
    public const string TitleA = "timed_content_title_a";
    public const string TitleB = "timed_content_title_b";
    public const string TitleC = "timed_content_title_c";
    public const string FooterKey = "timed_content_footer";
    public const string CountdownKey = "timed_content_countdown";
    // Placeholders, in the order the texts fill them.
    public static readonly string[] Placeholders = { "days", "hours", "minutes", "seconds", "day", "date", "year", "item" };
    // Goes before minutes and seconds of one digit.
    public const string LeadingText = "0";
    public const string DateFormat = "dd MMM";
    public const string IconPrefix = "Icons/Content/";
    public const string IconSuffix = "_icon";

    public ContentDefinition definition;
    public GameObject endedGroup;
    public LocalizedTextMesh titleLabel;
    public LocalizedTextMesh headlineLabel;
    public LocalizedTextMesh countLabel;
    public LocalizedTextMesh countdownLabel;
    public LocalizedTextMesh footerLabel;
    public ToolkitSprite icon;
    public UIItem closeButton;
    public GameObject countdownGroup;

    public override void SetArguments(EventPayload arguments)
    {
        definition = (ContentDefinition)Argument(arguments, 0);
        switch (definition.kind)
        {
        case 2:
            ShowAsCounted();
            break;
        case 6:
            ShowCount(false);
            SetTexts(HeadlineA, TitleC);
            break;
        case 7:
            if (IsLinkedUnlocked())
            {
                ShowCount(false);
                ShowRunningLayout(HeadlineA, IsRunning() ? TitleA : TitleC);
            }
            else
            {
                ShowAsCounted();
            }
            break;
        }
        if (closeButton != null)
            closeButton.onClick = b => OnClosePressed();
        LoadIcon(icon, definition);
    }

    void ShowAsCounted()
    {
        ShowCount(true);
        bool running = IsRunning();
        ShowRunningLayout(running ? HeadlineA : HeadlineB, running ? TitleA : TitleB);
    }

    bool IsLinkedUnlocked()
    {
        IPopupContentCatalog catalog = PopupServices.Content;
        ContentDefinition linked = catalog != null ? catalog.TryGetDefinition(definition.linkedDefinitionId) : null;
        return linked != null && catalog.IsDefinitionUnlocked(linked);
    }

    void ShowRunningLayout(string headline, string title)
    {
        bool running = IsRunning();
        if (endedGroup != null)
            endedGroup.SetActive(!running);
        if (countdownLabel != null)
            countdownLabel.gameObject.SetActive(running);
        SetTexts(headline, title);
    }

    void ShowCount(bool on)
    {
        if (endedGroup != null)
            endedGroup.SetActive(on);
        if (on && countLabel != null)
            countLabel.Key = definition.count.ToString(CultureInfo.InvariantCulture);
    }

    void SetTexts(string first, string second)
    {
        if (titleLabel != null)
            titleLabel.Key = FormatText(second);
        if (headlineLabel != null)
            headlineLabel.Key = FormatText(first);
        if (footerLabel != null)
            footerLabel.Key = FormatText(FooterKey);
    }

    // The icon from the sprite collection named after the content's catalogue entry.
    public static void LoadIcon(ToolkitSprite icon, ContentDefinition definition)
    {
        if (icon == null)
            return;
        string name = PopupServices.Content != null ? PopupServices.Content.GetEntryName(definition.entryId) : null;
        LocalizedSprite.LoadSpriteCollection(icon, IconPrefix + (name ?? string.Empty).ToLowerInvariant() + IconSuffix, true);
    }

    TimeSpan Remaining
    {
        get { return definition.endTime.ToUniversalTime() - GameClock.Now().ToUniversalTime(); }
    }

    public bool IsRunning()
    {
        return Remaining.Ticks > 0;
    }

    public string FormatText(string key)
    {
        TimeSpan left = Remaining;
        DateTime end = definition.endTime;
        var values = new[]
        {
            left.Days.ToString(CultureInfo.InvariantCulture),
            left.Hours.ToString(CultureInfo.InvariantCulture),
            Padded(left.Minutes),
            Padded(left.Seconds),
            end.Day.ToString(CultureInfo.InvariantCulture),
            PlayerNumbers.Date(end, DateFormat),
            end.Year.ToString(CultureInfo.InvariantCulture),
            ItemName(),
        };
        var replacements = new Dictionary<string, string>();
        for (int i = 0; i < Placeholders.Length; ++i)
            replacements[Placeholders[i]] = values[i];
        return LocalizationStringTable.Instance.GetStringWithReplacements(key, replacements);
    }

    static string Padded(int value)
    {
        string digits = value.ToString(CultureInfo.InvariantCulture);
        return value <= 9 ? LeadingText + digits : digits;
    }

    string ItemName()
    {
        CountedItem item = CountedItemCatalog.TryGetItem(definition.itemId);
        return item != null ? LocalizationStringTable.Instance.GetString(item.titleKey) : string.Empty;
    }

    public void Update()
    {
        if (definition == null)
            return;
        if (IsRunning())
        {
            if (countdownLabel != null)
                countdownLabel.Key = FormatText(CountdownKey);
        }
        else if (countdownGroup != null)
        {
            countdownGroup.SetActive(false);
        }
    }

    public void OnClosePressed()
    {
        Close(new EventPayload(new object[0]));
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
