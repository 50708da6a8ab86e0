using System;
using System.Collections.Generic;

// Picking the recommended roster entry for a definition.
public sealed partial class ContentCatalog
{
    // The entry id, or null. Without candidates: null for filter None, else
    // the player's selected entry of the table.
    public string ResolveEntry(ContentDefinition definition)
    {
        ICatalogRoster roster = ContentCatalogServices.Roster;
        if (definition == null || roster == null)
            return null;
        int table = (int)definition.CandidateTable;
        List<string> candidates = CollectCandidates(definition, roster, table);
        if (candidates.Count == 0)
            return definition.CandidateFilter == CandidateFilter.None ? null : roster.SelectedId(table);
        int stat;
        if (!roster.TryParseStat(definition.CandidateArgument, out stat))
            return candidates[0];
        string best = candidates[0];
        int bestValue = RankingValue(definition.CandidateRanking, roster, table, best, stat);
        for (int i = 1; i < candidates.Count; ++i)
        {
            int value = RankingValue(definition.CandidateRanking, roster, table, candidates[i], stat);
            if (value > bestValue)
            {
                best = candidates[i];
                bestValue = value;
            }
        }
        return best;
    }

    static List<string> CollectCandidates(ContentDefinition definition, ICatalogRoster roster, int table)
    {
        var result = new List<string>();
        if (table != 0 && table != 1)
            return result;
        CandidateFilter filter = definition.CandidateFilter;
        int pointTotal = SaveManager.Data.pointTotal;
        foreach (string id in roster.EntryIds(table))
        {
            bool owned = roster.IsOwned(table, id);
            if (!roster.IsUnlocked(table, id) && !owned && filter != CandidateFilter.Named)
                continue;
            bool take;
            switch (filter)
            {
            case CandidateFilter.Eligible: take = true; break;
            case CandidateFilter.Affordable: take = pointTotal >= roster.Price(table, id); break;
            case CandidateFilter.Owned: take = owned; break;
            case CandidateFilter.Named: take = string.Equals(id, definition.CandidateArgument, StringComparison.Ordinal); break;
            default: take = false; break;
            }
            if (take)
                result.Add(id);
        }
        return result;
    }

    static int RankingValue(CandidateRanking ranking, ICatalogRoster roster, int table, string id, int stat)
    {
        int level;
        switch (ranking)
        {
        case CandidateRanking.BaseLevel: level = 0; break;
        case CandidateRanking.CurrentLevel: level = roster.SavedLevel(table, id); break;
        case CandidateRanking.LastLevel: level = roster.LastLevelIndex(table, id); break;
        default: return 0;
        }
        return roster.StatAtLevel(table, id, stat, level);
    }
}
