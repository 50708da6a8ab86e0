using System.Runtime.InteropServices;
using Newtonsoft.Json.Linq;
using OrvexEngine;

public sealed class TwitterNative : ITwitterNative
{
    [DllImport("__Internal")] static extern void _PostPhotoAndMessage(byte[] image, int count, string message);
    [DllImport("__Internal")] static extern void _Follow(string userId);
    [DllImport("__Internal")] static extern void _Unfollow(string userId);
    [DllImport("__Internal")] static extern void _CheckFriends();
    [DllImport("__Internal")] static extern string _GetUserName();
    [DllImport("__Internal")] static extern string _GetUserFullName();
    [DllImport("__Internal")] [return: MarshalAs(UnmanagedType.I1)] static extern bool _HasTwitterAccess();
    [DllImport("__Internal")] static extern void _SetPostSucceededDelegate(Twitter.TwitterDelegate callback);
    [DllImport("__Internal")] static extern void _SetPostFailedDelegate(Twitter.TwitterDelegate callback);
    [DllImport("__Internal")] static extern void _SetFollowSucceededDelegate(Twitter.TwitterDelegate callback);
    [DllImport("__Internal")] static extern void _SetFollowFailedDelegate(Twitter.TwitterDelegate callback);
    [DllImport("__Internal")] static extern void _SetFriendsDelegate(Twitter.TwitterDelegate callback);

    public void PostPhotoAndMessage(byte[] image, int count, string message) { _PostPhotoAndMessage(image, count, message); }
    public void Follow(string userId) { _Follow(userId); }
    public void Unfollow(string userId) { _Unfollow(userId); }
    public void CheckFriends() { _CheckFriends(); }
    public string GetUserName() { return _GetUserName(); }
    public string GetUserFullName() { return _GetUserFullName(); }
    public bool HasTwitterAccess() { return _HasTwitterAccess(); }

    public void SetDelegates(Twitter.TwitterDelegate postSucceeded, Twitter.TwitterDelegate postFailed,
                             Twitter.TwitterDelegate followSucceeded, Twitter.TwitterDelegate followFailed,
                             Twitter.TwitterDelegate friends)
    {
        _SetPostSucceededDelegate(postSucceeded);
        _SetPostFailedDelegate(postFailed);
        _SetFollowSucceededDelegate(followSucceeded);
        _SetFollowFailedDelegate(followFailed);
        _SetFriendsDelegate(friends);
    }
}
