using OrvexEngine;

// A completed definition's reward: the ownable entry its RewardId names,
// granted once per definition id (the id joins the claimed ids). The items it
// unlocks join the save's pending unlock notices.
public static class ContentRewardGrant
{
    public static void Grant(ContentDefinition definition)
    {
        if (definition == null)
            return;
        OwnableCatalog ownables = OwnableCatalog.Instance;
        OwnableEntry entry = ownables.TryGetEntry(definition.RewardId);
        PlayerSaveData data = SaveManager.Data;
        if (entry == null || entry.Variants == null || entry.Variants.Count == 0 || data.claimedIds.Contains(definition.Id))
            return;
        OwnableEntry copy;
        if (!ownables.Grant(entry, false) && !ownables.GrantAsDefault(entry, out copy))
            Debug.LogError("ContentRewardGrant: the reward '" + entry.Id + "' of '" + definition.Id + "' could not be granted");
        else
        {
            Debug.Log("ContentRewardGrant: '" + definition.Id + "' grants its reward '" + entry.Id + "'");
            AddUnlockNotices(data, entry);
        }
        data.claimedIds.Add(definition.Id);
        SaveManager.Save();
    }

    // The riders and boards the reward unlocks wait for their notice.
    static void AddUnlockNotices(PlayerSaveData data, OwnableEntry entry)
    {
        foreach (OwnableVariant variant in entry.Variants)
        {
            bool unlock = variant.Kind == OwnableKind.UnlockItemCategory1 || variant.Kind == OwnableKind.UnlockItemVariantCategory0;
            if (unlock && !string.IsNullOrEmpty(variant.Value) && !data.pendingUnlockNotices.Contains(variant.Value))
                data.pendingUnlockNotices.Add(variant.Value);
        }
    }
}
