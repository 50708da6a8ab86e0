using OrvexEngine;

// Who the player is on the social network and the game network, for the
// leaderboards, and the pictures of the social network.
public interface IPlayerIdentity
{
    bool FacebookLoggedIn { get; }
    string FacebookUserId { get; }
    // The signed-in profile's name.
    string FacebookName { get; }
    bool GameCenterAuthenticated { get; }
    string GameCenterPlayerId { get; }
    string GameCenterAlias { get; }
    // A picture from downloaded bytes and its width in pixels; null when the
    // bytes are not a picture.
    Texture DecodePicture(byte[] bytes, out int width);
}
