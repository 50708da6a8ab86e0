using OrvexEngine;

// Granting an entry: each component applied in turn until one fails; what
// was applied stays (no rollback). The id is recorded only when every
// component succeeded; the save is written in every case.
public sealed partial class OwnableCatalog
{
    public bool Grant(OwnableEntry entry, bool checkOwned)
    {
        if (entry == null)
            return false;
        bool ok = !(checkOwned && IsOwned(entry));
        for (int i = 0; entry.Variants != null && i < entry.Variants.Count && ok; ++i)
            ok = Apply(entry.Variants[i]);
        PlayerSaveData data = SaveManager.Data;
        if (ok && !data.OwnedEntryIds.Contains(entry.Id))
            data.OwnedEntryIds.Add(entry.Id);
        SaveManager.Save();
        return ok;
    }

    static bool Apply(OwnableVariant variant)
    {
        PlayerSaveData data = SaveManager.Data;
        int n = variant.IntValue;
        switch (variant.Kind)
        {
        case OwnableKind.AddCounterA:
            data.SetCounterA(data.counterA + n * (data.DoubleCounterA ? 2 : 1));
            return true;
        case OwnableKind.AddCounterB:
            data.SetCounterB(data.counterB + n);
            return true;
        case OwnableKind.AddCounterC:
            data.CounterC += n;
            return true;
        case OwnableKind.AddCounterD:
            data.CounterD += n;
            return true;
        case OwnableKind.UnlockItemCategory1:
            if (data.HasDefaultVariant(1, variant.Value))
                return false;
            data.AddItemVariant(1, variant.Value, PlayerSaveData.DefaultVariantId, false, true, false);
            return Announce(data.FindOwnedItem(1, variant.Value), ItemUnlockedEvent, variant.Value);
        case OwnableKind.UnlockItemVariantCategory0:
            if (data.HasItemVariantInCategory0(variant.Value, variant.Value2))
                return false;
            data.AddItemVariant(0, variant.Value, variant.Value2, false, true, false);
            return Announce(data.FindOwnedItem(0, variant.Value), VariantUnlockedEvent, variant.Value);
        case OwnableKind.AddProgressPoints:
            data.SetProgressPoints(data.GetCappedProgressPoints() + n);
            return true;
        case OwnableKind.AddCounterE:
            data.CounterE += n;
            return true;
        case OwnableKind.UpgradeItemCategory0:
            return Upgrade(data, 0, variant);
        case OwnableKind.UpgradeItemCategory1:
            return Upgrade(data, 1, variant);
        case OwnableKind.AddWalletAmount:
            if (Wallet == null)
                return NoService("wallet");
            Wallet.Add(n, true);
            return true;
        case OwnableKind.RaiseWalletCap:
            if (Wallet == null)
                return NoService("wallet");
            Wallet.SetCap(Wallet.Cap + n, false);
            return true;
        default:
            return false;
        }
    }

    // The unlock took when the owned record is there.
    static bool Announce(OwnedItemRecord record, string eventName, string id)
    {
        if (record == null)
            return false;
        EventBus.Broadcast(eventName, id);
        return true;
    }

    // Only an owned item below its last level is raised, at most to the last.
    static bool Upgrade(PlayerSaveData data, int category, OwnableVariant variant)
    {
        if (!data.HasDefaultVariant(category, variant.Value))
            return false;
        if (Upgrades == null)
            return NoService("upgrade levels");
        int level;
        int last;
        if (!Upgrades.TryGetLevel(category, variant.Value, out level, out last) || level >= last)
            return false;
        Upgrades.SetSavedLevel(category, variant.Value, System.Math.Min(variant.IntValue2 + level, last));
        return true;
    }

    static bool NoService(string what)
    {
        Debug.LogError("OwnableCatalog: no " + what + " to grant into");
        return false;
    }
}
