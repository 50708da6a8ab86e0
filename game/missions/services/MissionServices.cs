using System;

// What the missions ask of other areas. Each area fills its slot when it
// starts; an empty slot is the absent service: no race session, no game services, no ownable catalogue,
// no content catalogue (the current entry's flag reads as set).
public static class MissionServices
{
    // The start-up loader's ready flag unless a test sets its own; the
    // tracker waits while it is false.
    public static Func<bool> StartupReady = LoaderFinished;
    public static IMissionRaceSession Race;
    public static IAchievementReporter Achievements;
    public static IOwnableGrants Ownables;
    public static IMissionContent Content;
    // Shows the slot entry of an id; false when there is none.
    public static Func<string, bool> SlotPrompt;
    // The popups of an unlock notice (by item id) and of the waiting boxes.
    public static Func<string, PopupDescriptor> UnlockNoticeRequest = NewUnlockNotice;
    public static Func<PopupDescriptor> BoxesNoticeRequest = NewBoxesNotice;

    static PopupDescriptor NewUnlockNotice(string itemId)
    {
        return new PendingItemRequest(itemId);
    }

    static PopupDescriptor NewBoxesNotice()
    {
        return new RewardNoticeRequest();
    }

    static bool LoaderFinished()
    {
        return Loader.IsLoaded;
    }

    public static bool RaceExists
    {
        get { return Race != null; }
    }

    public static void Clear()
    {
        StartupReady = LoaderFinished;
        Race = null;
        Achievements = null;
        Ownables = null;
        Content = null;
        SlotPrompt = null;
        UnlockNoticeRequest = NewUnlockNotice;
        BoxesNoticeRequest = NewBoxesNotice;
    }
}
