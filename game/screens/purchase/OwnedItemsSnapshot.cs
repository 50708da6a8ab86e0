using System.Collections.Generic;
using Newtonsoft.Json;

// A copy of one category's owned items and selection, put back when a grant
// fails half-way so that nothing it added stays owned.
public sealed class OwnedItemsSnapshot
{
    readonly int category;
    readonly string ownedJson;
    readonly string selectedId;

    OwnedItemsSnapshot(int category, string ownedJson, string selectedId)
    {
        this.category = category;
        this.ownedJson = ownedJson;
        this.selectedId = selectedId;
    }

    public static OwnedItemsSnapshot Take(PlayerSaveData data, int category)
    {
        return new OwnedItemsSnapshot(category, JsonConvert.SerializeObject(data.ownedItems[category]), data.GetSelectedItemId(category));
    }

    public void Restore(PlayerSaveData data)
    {
        data.ownedItems[category] = JsonConvert.DeserializeObject<List<OwnedItemRecord>>(ownedJson) ?? new List<OwnedItemRecord>();
        data.SetSelectedItemId(category, selectedId);
    }
}
