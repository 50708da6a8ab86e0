// What one grant component does; the data names members by name. Values
// outside 1-12, 0 included, cannot be granted.
public enum OwnableKind
{
    None = 0,
    AddCounterA = 1,
    AddCounterB = 2,
    AddCounterC = 3,
    AddCounterD = 4,
    UnlockItemCategory1 = 5,
    UnlockItemVariantCategory0 = 6,
    AddProgressPoints = 7,
    AddCounterE = 8,
    UpgradeItemCategory0 = 9,
    UpgradeItemCategory1 = 10,
    AddWalletAmount = 11,
    RaiseWalletCap = 12,
}
