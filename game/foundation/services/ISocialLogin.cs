// Whether the player is logged in to the social network (timed-reward conditions).
public interface ISocialLogin
{
    bool IsLoggedIn { get; }
}
