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
