using System;
using OrvexEngine;

// The permissions asked at login, one flag each.
[Serializable]
public sealed class FacebookPermissions
{
    const string Separator = ",";

    public bool email = true;
    public bool publishActions = true;
    public bool userFriends = true;
    public bool userGames = true;
    public bool userLikes = true;
    public bool userPhotos;
    public bool userBirthday;
    public bool userLocation;
    public bool friendsGames;
    public bool readStream;
    public bool publishStream;
    public bool userAbout;

    public string Scope()
    {
        bool[] flags = { email, publishActions, userFriends, userGames, userLikes, userPhotos, userBirthday,
                         userLocation, friendsGames, readStream, publishStream, userAbout };
        string[] names = { "email", "publish_actions", "user_friends", "user_games_activity", "user_likes", "user_photos",
                           "user_birthday", "user_location", "friends_games_activity", "read_stream", "publish_stream",
                           "user_about_me" };
        var scope = new System.Text.StringBuilder();
        for (int i = 0; i < flags.Length; ++i)
        {
            if (!flags[i])
                continue;
            if (scope.Length > 0)
                scope.Append(Separator);
            scope.Append(names[i]);
        }
        string text = scope.ToString();
        Debug.Log("Facebook scope: " + text);
        return text;
    }
}
