// Fills the slots through which the other areas reach the catalogue when it
// starts; a slot that a test or another owner filled already is kept.
public static class ContentCatalogSlots
{
    public static void Fill()
    {
        var readers = new ContentCatalogReaders();
        if (FoundationServices.ContentCatalog == null)
            FoundationServices.ContentCatalog = readers;
        if (PopupServices.Content == null)
            PopupServices.Content = readers;
        if (MissionServices.Content == null)
            MissionServices.Content = readers;
        if (ContentCatalogServices.Missions == null)
            ContentCatalogServices.Missions = new GeneralMissionCatalog();
        if (ContentCatalogServices.GrantReward == null)
            ContentCatalogServices.GrantReward = ContentRewardGrant.Grant;
        // The app-tracking binding passes it on only once it is initialised.
        if (ContentCatalogServices.ReportProgress == null)
            ContentCatalogServices.ReportProgress = HalveryAppTrack.PlayerProgress;
    }
}
