using OrvexEngine;

// The current tileset's statistic for the player, read from the backend;
// its button opens the tileset's popup.
public class TrackStatsCard : MenuCard
{
    public const string UnavailableImage = "track_stats_unavailable";
    // Shows the count in its value placeholder.
    public const string CountImage = "track_stats_count";

    public LocalizedTemplateText statsImage;
    public UIItem openButton;
    public Object spareA, spareB;

    public override void Start()
    {
        if (openButton != null)
            openButton.onClick = b => OnButtonClicked();
        ICardServices services = CardServices.Current;
        string key = services != null ? services.TrackStatsKey() : null;
        if (key == null)
        {
            OnCountFailed();
            return;
        }
        services.RequestPlayerValue(key, OnCountReceived, OnCountFailed);
    }

    public void OnCountReceived(int count)
    {
        if (statsImage == null)
            return;
        statsImage.SetKey(CountImage);
        statsImage.AddReplacement(LocalizedTemplateText.ValuePlaceholder, PlayerNumbers.Whole(count));
    }

    public void OnCountFailed()
    {
        if (statsImage != null)
            statsImage.SetKey(UnavailableImage);
    }

    public void OnButtonClicked()
    {
        PopupDescriptor request = CardServices.Current != null ? CardServices.Current.TilesetRequest() : null;
        if (request != null && PopupManager.Instance != null)
            PopupManager.Instance.Show(request);
    }
}
