// The social networks, numbered as the native social manager numbers them.
public enum SocialService
{
    None = 0,
    Facebook = 1,
    Weibo = 2,
    Twitter = 3,
    Others = 4,
    Platform = 5,
    KakaoTalk = 6,
}
