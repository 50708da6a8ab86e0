// Which view of the banner queue shows a banner; 7 is the generic reward notice.
public enum NotificationType
{
    Type0,
    Type1,
    MissionNews,
    Type3,
    Type4,
    Type5,
    Type6,
    Reward,
}
