using System.Collections.Generic;

// Fills the carousel with one card per rider definition the player may see,
// in the shop's order, and centres the player's selected rider.
public class TableCarouselFiller : CardCarouselScreen
{
    public const int Table = 0;

    public bool populated;

    public void Populate()
    {
        if (carousel != null)
            carousel.ClearItems();
        GameDataTables tables = GameDataTables.Instance;
        var shown = new List<DefinitionEntry>();
        foreach (string id in tables.GetTableEntries(Table))
        {
            DefinitionEntry definition = tables.TryGetEntry(Table, id);
            if (definition != null && IsListed(definition))
                shown.Add(definition);
        }
        shown.Sort(new DefinitionOrderComparer());
        foreach (DefinitionEntry definition in shown)
            AddCard(definition.id);
        string selected = ItemCardEvents.SelectedId(Table);
        if (selected != null && carousel != null)
            carousel.SelectByName(selected);
        populated = true;
    }

    // A definition needs a model to show; a locked one is listed only when
    // the shop lists it before it is owned.
    static bool IsListed(DefinitionEntry definition)
    {
        if (!definition.HasVariants || definition.FirstVariantAsset == null)
            return false;
        return definition.listedWhenLocked || SaveManager.Data.HasDefaultVariant(Table, definition.id);
    }
}
