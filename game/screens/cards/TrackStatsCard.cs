using OrvexEngine;

// The current tileset's statistic for the player, read from the backend;
// its button opens the tileset's popup. While the backend is asked it says
// so; signed in, a tileset with no open event says so.
public class TrackStatsCard : MenuCard
{
    public const string UnavailableImage = "track_stats_unavailable";
    public const string NoEventImage = "track_stats_no_event";
    public const string WaitingImage = "track_stats_waiting";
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
            if (services != null && services.PlayerValuesReachable())
                ShowImage(NoEventImage);
            else
                OnCountFailed();
            return;
        }
        ShowImage(WaitingImage);
        services.RequestPlayerValue(key, OnCountReceived, OnCountFailed);
    }

    public void OnCountReceived(int count)
    {
        if (statsImage == null)
            return;
        statsImage.SetKey(CountImage);
        statsImage.AddReplacement(LocalizedTemplateText.ValuePlaceholder, PlayerNumbers.Whole(count));
    }

    void ShowImage(string key)
    {
        if (statsImage != null)
            statsImage.SetKey(key);
    }

    public void OnCountFailed()
    {
        ShowImage(UnavailableImage);
    }

    public void OnButtonClicked()
    {
        PopupDescriptor request = CardServices.Current != null ? CardServices.Current.TilesetRequest() : null;
        if (request != null && PopupManager.Instance != null)
            PopupManager.Instance.Show(request);
    }
}
