using System.Collections;
using OrvexEngine;

// A card that shows one definition of the game data tables: its name. A
// change of definition hides the card with its sequence group, refills it
// and shows it again; an inactive card, or one without the group or the
// animate flag, is refilled at once. An id the tables lack is named in one
// error and leaves the card empty. A card whose data says so fills itself
// as it starts.
public class DefinitionCard : BaseBehaviour
{
    public const string HideSequence = "card_hide";
    public const string ShowSequence = "card_show";

    public SequencePlayerGroup sequenceGroup;
    public bool animateChanges = true;
    public IDefinitionRecord record;
    public LocalizedTextMesh titleLabel;
    // The definition shown from the start, when the card's data asks for
    // one: the entry of the table named, or without a name the player's
    // selected item of the table.
    public bool showAtStart;
    public int startTable;
    public string startEntryId = string.Empty;

    public override void Start()
    {
        base.Start();
        if (!showAtStart)
            return;
        string id = startEntryId;
        if (string.IsNullOrEmpty(id) && SaveManager.Data != null)
            id = SaveManager.Data.GetSelectedItemId(startTable);
        ShowTableEntry(startTable, id);
    }

    public void ShowTableEntry(int table, string id)
    {
        IDefinitionTables tables = FoundationServices.DefinitionTables;
        record = tables != null ? tables.TryGetRecord(table, id) : null;
        if (record == null)
            Debug.LogError("DefinitionCard: no definition " + id + " in table " + table + " for " + gameObject.name);
        ClearFlag();
        if (AnimatesNow())
            StartCoroutine(AnimateRefresh());
        else
            Refresh();
    }

    protected virtual void ClearFlag()
    {
    }

    protected virtual bool AnimatesNow()
    {
        return gameObject.activeInHierarchy;
    }

    public IEnumerator AnimateRefresh()
    {
        bool animated = sequenceGroup != null && animateChanges;
        if (animated)
            yield return sequenceGroup.PlayAll(HideSequence);
        Refresh();
        if (animated)
            sequenceGroup.PlayAll(ShowSequence);
    }

    public virtual void Refresh()
    {
        if (titleLabel != null)
            titleLabel.Key = record != null ? ShownName(record) : string.Empty;
    }

    // A definition that names no text shows its id.
    static string ShownName(IDefinitionRecord shown)
    {
        return string.IsNullOrEmpty(shown.NameKey) ? shown.Id : LocalizationStringTable.Instance.GetString(shown.NameKey);
    }
}
