using System;
using System.Collections.Generic;
using OrvexEngine;

// Synchronous lookups in the native friends store: one friend, all friends
// but some, and the player's friends on one social network. Lookups never
// fail: without a store they answer a default user or an empty list.
// Initialise HalveryFriends before the first lookup.
public class HalveryFriendsStore : MonoBehaviour
{
    public delegate void RefreshedHandler();

    // Raised on the main thread each time the store has refreshed itself.
    public static event RefreshedHandler Refreshed;

    public static HalveryUser GetFriend(string accountId)
    {
        return Halvery.HalveryFriendsStoreImpl.GetFriend(accountId);
    }

    public static List<HalveryUser> GetFriends(List<string> excludedAccountIds)
    {
        return Halvery.HalveryFriendsStoreImpl.GetFriends(excludedAccountIds ?? new List<string>());
    }

    public static List<HalverySocialNetworkProfile> GetSocialNetworkFriends(
        HalverySocialNetworkProfile.SocialNetwork network, int maxCount, List<string> excludedUids)
    {
        return Halvery.HalveryFriendsStoreImpl.GetSocialNetworkFriends(network, maxCount,
                                                                         excludedUids ?? new List<string>());
    }

    internal static void RaiseRefreshed()
    {
        RefreshedHandler handlers = Refreshed;
        if (handlers != null)
            handlers();
    }
}
