using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace Halvery
{
    // The friends store's native side: its lookups answer JSON texts, read
    // here into users and profiles; its refresh reaches the store's event.
    public static class HalveryFriendsStoreImpl
    {
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        delegate void UnmanagedRefreshedHandler();

        static bool created;
        static readonly UnmanagedRefreshedHandler refreshed = OnRefreshed;

        [DllImport("__Internal")]
        static extern void _halvery_friends_store_create(UnmanagedRefreshedHandler refreshed);
        [DllImport("__Internal")]
        static extern string _halvery_friends_store_get_friend(string accountId);
        [DllImport("__Internal")]
        static extern string _halvery_friends_store_get_friends(string excludedAccountIds);
        [DllImport("__Internal")]
        static extern string _halvery_friends_store_get_social_network_friends(int network, int maxCount,
                                                                                string excludedUids);

        public static void Create()
        {
            if (created)
                return;
            created = true;
            _halvery_friends_store_create(refreshed);
        }

        public static HalveryUser GetFriend(string accountId)
        {
            Create();
            string text = _halvery_friends_store_get_friend(accountId);
            return text != null ? HalveryUser.Parse(text) : new HalveryUser();
        }

        public static List<HalveryUser> GetFriends(List<string> exclusions)
        {
            Create();
            string text = _halvery_friends_store_get_friends(ListJson(exclusions));
            return text != null ? HalveryUser.ParseList(text) : new List<HalveryUser>();
        }

        public static List<HalverySocialNetworkProfile> GetSocialNetworkFriends(
            HalverySocialNetworkProfile.SocialNetwork network, int maxCount, List<string> exclusions)
        {
            Create();
            string text = _halvery_friends_store_get_social_network_friends((int)network, maxCount, ListJson(exclusions));
            return text != null ? HalverySocialNetworkProfile.ListFromJson(text)
                                : new List<HalverySocialNetworkProfile>();
        }

        static string ListJson(List<string> values)
        {
            var list = new List<object>();
            foreach (string value in values)
                list.Add(value);
            return HalveryJson.Serialize(list);
        }

        static void OnRefreshed()
        {
            HalveryFriendsStore.RaiseRefreshed();
        }
    }
}
