using OrvexEngine;

// One banner of the queue: a title, a body and an icon (each hidden when
// null), shown in the view of its type. The id de-duplicates.
public sealed class NotificationBanner
{
    public string Id;
    public string TitleKey;
    public string BodyKey;
    public string IconName;
    public Color TitleColor = Color.white;
    public Color BodyColor = Color.white;
    public NotificationType Type;
    // The banner-shown event is broadcast when it shows.
    public bool AnnounceOnShow;

    public NotificationBanner(string id, string titleKey, string bodyKey, string iconName, NotificationType type, bool announceOnShow)
        : this(id, titleKey, Color.white, bodyKey, Color.white, iconName, type, announceOnShow)
    {
    }

    public NotificationBanner(string id, string titleKey, Color titleColor, string bodyKey, Color bodyColor, string iconName,
                              NotificationType type, bool announceOnShow)
    {
        Id = id;
        TitleKey = titleKey;
        TitleColor = titleColor;
        BodyKey = bodyKey;
        BodyColor = bodyColor;
        IconName = iconName;
        Type = type;
        AnnounceOnShow = announceOnShow;
    }
}
