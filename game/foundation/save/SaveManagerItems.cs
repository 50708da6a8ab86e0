using System.Collections.Generic;

// The item counters, recorded content and the two id lists, each under a key
// of its own (never change one).
public sealed partial class SaveManager
{
    public static class ItemKeys
    {
        public const string ItemCounters = "itemCounters";
        public const string RecordedContent = "recordedContent";
        public const string IdListA = "idListA";
        public const string IdListB = "idListB";
        public const string RacesWithoutMission = "racesWithoutMission";
    }

    static void SaveItemFields(PlayerSaveData d)
    {
        Json(ItemKeys.ItemCounters, d.ItemCounters);
        Json(ItemKeys.RecordedContent, d.RecordedContent);
        Json(ItemKeys.IdListA, d.IdListA);
        Json(ItemKeys.IdListB, d.IdListB);
        Json(ItemKeys.RacesWithoutMission, d.racesWithoutMission);
    }

    static void LoadItemFields(PlayerSaveData d)
    {
        Json(ItemKeys.ItemCounters, ref d.ItemCounters);
        Json(ItemKeys.RecordedContent, ref d.RecordedContent);
        Json(ItemKeys.IdListA, ref d.IdListA);
        Json(ItemKeys.IdListB, ref d.IdListB);
        Json(ItemKeys.RacesWithoutMission, ref d.racesWithoutMission);
        if (d.ItemCounters == null)
            d.ItemCounters = new Dictionary<string, int>();
        if (d.RecordedContent == null)
            d.RecordedContent = new Dictionary<string, List<string>>();
    }
}
