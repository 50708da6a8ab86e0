using System;
using System.Collections.Generic;
using OrvexEngine;

// A row of rider cards filled from a list of rider ids, one id per card.
public class RiderViewList : MonoBehaviour
{
    public List<RiderItemView> views = new List<RiderItemView>();

    // A card without an id (the list is shorter than the row) is left as it is.
    public void Fill(IList<string> riderIds, Action<string> select, Action<string> watchVideo, Action<string> tokensBought)
    {
        int count = riderIds != null ? Math.Min(views.Count, riderIds.Count) : 0;
        for (int i = 0; i < count; ++i)
        {
            if (views[i] == null)
                continue;
            DefinitionEntry rider = GameDataTables.Instance.TryGetEntry(0, riderIds[i]);
            views[i].Setup(rider, select, watchVideo, tokensBought);
        }
    }
}
