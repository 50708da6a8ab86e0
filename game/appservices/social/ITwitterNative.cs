using System.Runtime.InteropServices;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The plug-in's functions as the Twitter script class calls them; tests put
// a recording stand-in in.
public interface ITwitterNative
{
    void PostPhotoAndMessage(byte[] image, int count, string message);
    void Follow(string userId);
    void Unfollow(string userId);
    void CheckFriends();
    string GetUserName();
    string GetUserFullName();
    bool HasTwitterAccess();
    void SetDelegates(Twitter.TwitterDelegate postSucceeded, Twitter.TwitterDelegate postFailed,
                      Twitter.TwitterDelegate followSucceeded, Twitter.TwitterDelegate followFailed,
                      Twitter.TwitterDelegate friends);
}
