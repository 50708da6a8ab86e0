using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Sharing through the device's Twitter account. The plug-in calls back on
// its own threads; the callbacks only queue events, and a pump on the
// game's coroutine host broadcasts them on the event bus on the main
// thread, at most one frame later. The ids the player follows are kept for
// IsFriend.
public class Twitter : BaseBehaviour
{
    public delegate void TwitterDelegate(string text);

    public const string PostSucceededEvent = "TwitterPostSucceeded";
    public const string PostFailedEvent = "TwitterPostFailed";
    public const string FollowedEvent = "twFollowed";
    public const string UnfollowedEvent = "twUnfollowed";
    public const string FollowFailedEvent = "TwitterFollowFailed";
    public const string FriendsUpdatedEvent = "TwitterFriendsUpdated";
    const string IdsMember = "ids";

    public sealed class TwitterEvent
    {
        public string name;
        public object[] arguments;
    }

    public static ITwitterNative Native = new TwitterNative();

    static readonly object sync = new object();
    static readonly List<int> friendIds = new List<int>();
    static readonly List<TwitterEvent> pending = new List<TwitterEvent>();
    static bool delegatesRegistered;
    // Kept so the collector never frees what the plug-in still calls.
    static readonly TwitterDelegate postSucceeded = PostSucceededDelegate;
    static readonly TwitterDelegate postFailed = PostFailedDelegate;
    static readonly TwitterDelegate followSucceeded = FollowSucceeded;
    static readonly TwitterDelegate followFailed = FollowFailed;
    static readonly TwitterDelegate friends = FriendsDelegate;

    public static void PostPhoto(Texture2D texture, string message)
    {
        RegisterDelegates();
        byte[] image = texture.EncodeToPNG();
        Native.PostPhotoAndMessage(image, image.Length, message);
    }

    public static void Follow(string userId)
    {
        RegisterDelegates();
        Native.Follow(userId);
    }

    public static void Unfollow(string userId)
    {
        RegisterDelegates();
        Native.Unfollow(userId);
    }

    public static void CheckFriends()
    {
        RegisterDelegates();
        Native.CheckFriends();
    }

    public static bool HasTwitterAccess()
    {
        RegisterDelegates();
        return Native.HasTwitterAccess();
    }

    public static string GetUserName()
    {
        Debug.Log("Twitter: reading the user name");
        return Native.GetUserName();
    }

    public static string GetUserFullName()
    {
        Debug.Log("Twitter: reading the user's full name");
        return Native.GetUserFullName();
    }

    public static bool IsFriend(int id)
    {
        lock (sync)
            return friendIds.Contains(id);
    }

    public static void RegisterDelegates()
    {
        if (delegatesRegistered)
            return;
        Native.SetDelegates(postSucceeded, postFailed, followSucceeded, followFailed, friends);
        delegatesRegistered = true;
        CoroutineScheduler.Instance.StartCoroutine(Pump());
    }

    static IEnumerator Pump()
    {
        for (;;)
        {
            BroadcastPending();
            yield return null;
        }
    }

    // One pass of the pump: every queued event in arrival order (main thread).
    public static void BroadcastPending()
    {
        TwitterEvent[] events;
        lock (sync)
        {
            events = pending.ToArray();
            pending.Clear();
        }
        foreach (TwitterEvent e in events)
            EventBus.Broadcast(e.name, e.arguments);
    }

    static void Append(string name, object[] arguments)
    {
        lock (sync)
            pending.Add(new TwitterEvent { name = name, arguments = arguments });
    }

    static object[] ReasonArguments(string reason)
    {
        return string.IsNullOrEmpty(reason) ? null : new object[] { reason };
    }

    public static void PostSucceededDelegate(string postId)
    {
        Debug.Log("Twitter: post succeeded");
        Append(PostSucceededEvent, null);
    }

    public static void PostFailedDelegate(string reason)
    {
        Debug.Log("Twitter: post failed " + reason);
        Append(PostFailedEvent, ReasonArguments(reason));
    }

    public static void FollowSucceeded(string result)
    {
        if (result == FollowedEvent || result == UnfollowedEvent)
            Append(result, null);
        Debug.Log("Twitter: follow result " + result);
        Native.CheckFriends();
    }

    public static void FollowFailed(string reason)
    {
        Append(FollowFailedEvent, ReasonArguments(reason));
    }

    public static void FriendsDelegate(string json)
    {
        Debug.Log("Twitter: friends " + json);
        var ids = new List<int>();
        try
        {
            var array = JObject.Parse(json)[IdsMember] as JArray;
            if (array != null)
                foreach (JToken element in array)
                {
                    int id;
                    ids.Add(int.TryParse(element.ToString(), out id) ? id : 0);
                }
        }
        catch (Exception)
        {
            // The ids known so far stay.
            Debug.LogWarning("Twitter: the friends answer is not JSON");
            return;
        }
        lock (sync)
        {
            friendIds.Clear();
            friendIds.AddRange(ids);
        }
        Append(FriendsUpdatedEvent, null);
    }

    // Tests start from nothing.
    public static void ResetForTests()
    {
        lock (sync)
        {
            friendIds.Clear();
            pending.Clear();
        }
        delegatesRegistered = false;
    }
}
