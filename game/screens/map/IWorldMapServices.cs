using System;
using System.Collections;
using System.Collections.Generic;

// What the world map screen needs of the menus, the saved data, the shop and
// the content catalogue.
public interface IWorldMapServices
{
    // The saved current level id and the catalogue's default level id (empty when none).
    string CurrentLevelId { get; }
    string DefaultLevelId { get; }
    // The level the default level links to.
    string DefaultLinkedLevelId { get; }
    // The total size of the saved progress lists.
    int ProgressCount { get; }
    List<string> FocusList { get; }
    List<string> MissionIds { get; }
    // The group of a saved mission id; null when the mission manager does not know it.
    string MissionGroupOf(string missionId);
    List<string> AnnouncedLevels { get; }
    // The level the last entry of the catalogue's content list links to.
    string FinalContentLevelId { get; }
    bool IsCompleted(string levelId);
    void Save();
    // Shows a popup through the screen manager; the routine ends when it closes.
    IEnumerator ShowPopup(string popup, object argument);
    // The same, after the open panels of the named kinds have closed.
    IEnumerator ShowPopupAfterClosing(string popup, object argument, IEnumerable<string> panelKinds);
    // The player's mission progress, which the return from a race sums up.
    int ProgressValue { get; }

    // Saved items the player has not looked at yet.
    List<string> PendingItems { get; }
    // Saved entries that each want a popup; the popups remove them.
    List<string> PopupQueue { get; }
    // The counter popup is due when the economy's flag is set with counter X
    // above 0, or counter Y is above 0.
    bool CounterFlag { get; }
    int CounterX { get; }
    int CounterY { get; }
    // The shop item a level offers, or null.
    string ShopItemOf(string levelId);
    // The id of the price catalogue's offer for an item at the normal price, or null.
    string OfferIdFor(string itemId);
    List<string> PurchasedOffers { get; }
    List<string> ShownOffers { get; }
    // The unlock state of the configured final-content definition and its marking.
    int FinalContentUnlockState { get; }
    void MarkFinalContent();
    // The shop knows its purchasables.
    bool ShopReady { get; }
    // The level markers are busy placing themselves.
    bool MarkersBusy { get; }
    // The story panel wants to run before the arrival; its routine calls back when it ends.
    bool StoryPanelWaiting { get; }
    IEnumerator StoryPanelRoutine(Action finished);
    // The menus' start-up work when the screen starts (the menu controller's
    // flag, the mission check).
    void ScreenStarted();
}
