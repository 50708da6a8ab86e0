using System;
using System.Collections.Generic;
using OrvexEngine;

// The values behind the analytics parameters, by parameter key: the saved
// data, the running race's statistics and the race session. Missing data
// reads as its default (0 or the empty text).
public static class AnalyticsFacts
{
    static readonly Dictionary<string, Func<string>> Facts = new Dictionary<string, Func<string>>
    {
        // player
        { "character", () => Selected(0) },
        { "player_level", () => Number(Data().rank) },
        // selected item: its id, then its number list's entries 1, 2 and 0
        { "item", () => Selected(1) },
        { "item_level_1", () => ItemNumber(1) },
        { "item_level_2", () => ItemNumber(2) },
        { "item_level_0", () => ItemNumber(0) },
        // progress
        { "progress", () => Number(Data().progressPoints) },
        { "progress_data", () => Data().GetSelectionNameOrDefault() },
        { "race_state", () => Number(RaceSession.racePhase) },
        { "run_data", () => Text(RaceState.statText) },
        // run flags
        { "run_flag_a", () => RaceState.flagA.ToString() },
        { "run_flag_b", () => RaceState.flagB.ToString() },
        // run summary
        { "distance", () => RaceState.distanceStat.ToString() },
        { "coins", () => Number(RaceState.coinsCollected) },
        { "pickups", () => Number(RaceState.counterA) },
        { "crashes", () => Number(RaceState.counterB) },
        { "jumps", () => Number(RaceState.counterC) },
        { "boosts", () => Number(RaceState.chargeReleases) },
        { "opponents", () => Number(RaceState.counterD) },
        { "lane", () => Number(RaceState.currentLane) },
        { "track", () => Text(RaceState.currentContentId) },
        { "mode", () => Text(RaceSession.Settings != null ? RaceSession.Settings.trackSet : null) },
        { "elapsed", () => (Time.time - RaceState.raceStartTime).ToString() },
        // run names
        { "run_name", () => Text(RaceState.lastActionName) },
        { "run_track", () => Text(RaceState.resultKey) },
        // the text of the last purchase record, for the purchase event
        { "purchase_context", () => StoreListener.Instance != null ? StoreListener.Instance.LastPurchaseText : string.Empty },
        // save totals
        { "total_coins", () => Number(Data().counterA) },
        { "total_gems", () => Number(Data().counterB) },
    };

    public static string Read(string key)
    {
        Func<string> fact;
        return Facts.TryGetValue(key, out fact) ? fact() : string.Empty;
    }

    static PlayerSaveData Data() { return SaveManager.Data; }
    static string Number(int value) { return value.ToString(); }
    static string Text(string value) { return value ?? string.Empty; }

    static string Selected(int category)
    {
        string[] ids = Data().selectedItemIds;
        return ids != null && category < ids.Length ? Text(ids[category]) : string.Empty;
    }

    static string ItemNumber(int index)
    {
        OwnedItemRecord item = Data().GetSelectedItem(1);
        return item != null && item.levels != null && index < item.levels.Length ? Number(item.levels[index]) : "0";
    }
}
