using System;
using OrvexEngine;

// What a call of the Facebook client library answers: an error text (null
// when none), the response text and a texture.
public sealed class FacebookResult
{
    public string Error;
    public string Text;
    public Texture2D Texture;

    public FacebookResult(string error, string text, Texture2D texture = null)
    {
        Error = error;
        Text = text;
        Texture = texture;
    }
}

public delegate void FacebookCallback(FacebookResult result);

// The Facebook client library as the login flow uses it. FacebookFlow.Sdk
// holds the one in use; tests put a stand-in there.
public interface IFacebookSdk
{
    bool IsInitialized { get; }
    bool IsLoggedIn { get; }
    // Whether a Graph request may carry a form with a file part.
    bool OffersFileUploads { get; }
    void Init(Action onInitComplete);
    void Login(string scope, FacebookCallback callback);
    void Logout();
    // A Graph request: "GET" or "POST", with an optional form.
    void Api(string path, string method, FacebookCallback callback, WebForm form);
    void Feed(string toId, string link, string linkName, string linkCaption, string linkDescription, string picture,
              string mediaSource, FacebookCallback callback);
    void AppRequest(string message, FacebookCallback callback);
}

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
