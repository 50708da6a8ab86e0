// Which of its two texts a platform text announcer sends.
public enum PlatformTextChoice
{
    Second = 0,
    First = 1,
}
