// Opens the screen of an item of the first table, with a text argument.
public sealed class FirstTableItemDescriptor : PopupDescriptor
{
    public string itemId;
    public string text;

    public FirstTableItemDescriptor(string itemId, string text)
    {
        this.itemId = itemId;
        this.text = text;
    }

    public override object[] GetArguments()
    {
        return new object[] { itemId, text };
    }

    public override void Init()
    {
        Init("Popups/FirstTableItem", "FirstTableItem");
    }
}

// Opens the screen of an item of the second table.
public sealed class SecondTableItemDescriptor : PopupDescriptor
{
    public string itemId;

    public SecondTableItemDescriptor(string itemId)
    {
        this.itemId = itemId;
    }

    public override object[] GetArguments()
    {
        return new object[] { itemId };
    }

    public override void Init()
    {
        Init("Popups/SecondTableItem", "SecondTableItem");
    }
}

// Opens the feature panel at the section and index preset before it opens.
public sealed class FeaturePanelDescriptor : PopupDescriptor
{
    public static string startSection;
    public static int startIndex;

    public override void Init()
    {
        Init("Popups/FeaturePanel", "FeaturePanel");
    }
}
