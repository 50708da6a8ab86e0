using System;
using System.Collections.Generic;
using OrvexEngine;

// What logging in to the social network gives: the catalogue entry the
// configuration names, granted once. Its timed reward (the same id, which
// names the logged-in condition) says when it may be claimed; the claim
// pays the entry's components and tells the player what they got.
public static class SocialLoginReward
{
    // The entry the log-in offer popup shows.
    public const string EntryConfigKey = SocialLoginRewardPopup.RewardEntryConfigKey;
    public const string GrantedKey = "social_reward_granted";
    public const string CoinsPlaceholder = "coins";
    public const string GemsPlaceholder = "gems";

    public static Action<string> ShowPopup = text => ScreenPopups.Open(ScreenPopups.Message(text));
    // Whether the player can be told now: a log-in may end before the menu's popups are there.
    public static Func<bool> PopupReady = () => SingletonBehaviour<PopupManager>.Exists;

    // A log-in whose reward could not be claimed yet: the menu's popups or
    // the timed rewards were not there.
    static bool pending;

    public static bool Pending
    {
        get { return pending; }
    }

    // At the end of a log-in: claims the reward, or keeps the claim for later
    // while it cannot be made yet.
    public static void ClaimAfterLogIn()
    {
        pending = !Claim() && !Owned();
    }

    // Each frame: a kept claim is made once it can be, and dropped when it
    // is paid or the player logged out.
    public static void RetryPending(bool loggedIn)
    {
        if (!pending)
            return;
        pending = loggedIn && !Claim() && !Owned();
    }

    static bool Owned()
    {
        OwnableEntry entry = OwnableCatalog.Instance.TryGetEntry(GameConfig.GetString(EntryConfigKey));
        return entry != null && OwnableCatalog.Instance.IsOwned(entry);
    }

    // Claims the reward when it is due: logged in, not owned yet, popups
    // there to show it. True when it was granted.
    public static bool Claim()
    {
        OwnableCatalog catalog = OwnableCatalog.Instance;
        OwnableEntry entry = catalog.TryGetEntry(GameConfig.GetString(EntryConfigKey));
        if (entry == null || catalog.IsOwned(entry) || !TimedRewardManager.Exists || !PopupReady())
            return false;
        TimedRewardManager manager = TimedRewardManager.Instance;
        TimedReward reward = manager.rewards.Find(r => r != null && r.Id == entry.Id);
        if (reward == null || !reward.IsAvailable())
            return false;
        if (!catalog.Grant(entry, true))
        {
            Debug.LogError("SocialLoginReward: " + entry.Id + " could not be granted");
            return false;
        }
        manager.Claim(reward, true);
        Debug.Log("SocialLoginReward: " + entry.Id + " granted");
        ShowPopup(LocalizationStringTable.Instance.GetStringWithReplacements(GrantedKey, Amounts(entry)));
        return true;
    }

    static Dictionary<string, string> Amounts(OwnableEntry entry)
    {
        var amounts = new Dictionary<string, string> { { CoinsPlaceholder, "0" }, { GemsPlaceholder, "0" } };
        foreach (OwnableVariant variant in entry.Variants ?? new List<OwnableVariant>())
        {
            if (variant.Kind == OwnableKind.AddCounterA)
                amounts[CoinsPlaceholder] = variant.Value;
            else if (variant.Kind == OwnableKind.AddCounterB)
                amounts[GemsPlaceholder] = variant.Value;
        }
        return amounts;
    }
}
