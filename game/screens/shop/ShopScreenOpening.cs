using System.Collections;
using OrvexEngine;

// What a menu screen fills as it opens: its carousels of table definitions,
// and its upgrade displays, told the player's selected items once they have
// started listening (the frame after the open).
public static class ShopScreenOpening
{
    public static void Prepare(MenuScreen screen)
    {
        foreach (TableCarouselFiller filler in screen.GetComponentsInChildren<TableCarouselFiller>(true))
            filler.Populate();
        bool displays = screen.GetComponentsInChildren<StatLevelBar>(true).Length > 0 ||
                        screen.GetComponentsInChildren<UpgradeLevelPanel>(true).Length > 0;
        if (displays && screen.gameObject.activeInHierarchy)
            screen.StartCoroutine(AnnounceSelection());
    }

    // Only items with levels: a record without any has nothing to show. A
    // selected id the tables lack is named by the save's owned items.
    static IEnumerator AnnounceSelection()
    {
        yield return null;
        IDefinitionTables tables = FoundationServices.DefinitionTables;
        if (tables == null)
            yield break;
        string[] events = { UpgradeDisplayEvents.SelectTableZero, UpgradeDisplayEvents.SelectTableOne };
        for (int table = 0; table < events.Length; ++table)
        {
            string id = ItemCardEvents.SelectedId(table);
            IDefinitionRecord record = id != null ? tables.TryGetRecord(table, id) : null;
            if (record != null && record.LastLevelIndex > 0)
                EventBus.Broadcast(events[table], id);
        }
    }
}
