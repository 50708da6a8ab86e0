using System;
using System.Collections.Generic;

// The start-up loader's step list, by slot: each slot holds a provider that
// returns its step, or null while the step's owner does not exist (a
// singleton not registered in this scene). Areas that add a step fill their
// slot; the loader runs the steps in slot order and needs no change.
public static class LoadStepOrder
{
    public const int TextStore = 10;
    public const int StringTable = 20;
    public const int Configuration = 30;
    public const int DataTables = 40;
    public const int MissionData = 50;
    public const int CountedItems = 60;
    public const int SaveData = 70;
    public const int SavePatches = 75;
    public const int KeyedLists = 80;
    public const int ItemCharges = 85;
    public const int NamedAssets = 90;
    public const int TrackObjects = 95;
    public const int TilesetCatalog = 97;
    public const int ContentCatalog = 100;
    public const int GameComponentA = 110;
    public const int WorldProgress = 120;
    public const int SocialFlow = 130;
    public const int GameCenter = 140;
    public const int GameComponentB = 150;
    public const int AccountLink = 160;
    public const int GameComponentC = 170;
    public const int Tutorial = 180;
    public const int Last = 190;

    static readonly SortedDictionary<int, Func<ILoadable>> slots = new SortedDictionary<int, Func<ILoadable>>();

    static LoadStepOrder()
    {
        ResetToDefaults();
    }

    // The steps this folder, the foundation and the plain catalogues own.
    public static void ResetToDefaults()
    {
        slots.Clear();
        slots[TextStore] = () => GameUtility.Instance;
        slots[StringTable] = () => LocalizationStringTable.Instance;
        slots[Configuration] = () => GameConfig.Instance;
        slots[DataTables] = () => GameDataTables.Startup;
        slots[CountedItems] = () => CountedItemCatalog.Startup;
        slots[KeyedLists] = () => KeyedListRegistry.Startup;
        slots[ItemCharges] = () => ItemChargeManager.Instance;
        // A new loader each pass: the save is read again after a reload.
        slots[SaveData] = () => new SaveLoadStep();
        // Only where the start scene holds a patcher.
        slots[SavePatches] = () => SavePatcher.Exists ? new SavePatchStep() : null;
        slots[NamedAssets] = () => NamedAssetTable.Startup;
        slots[TrackObjects] = () => TrackObjectTable.GetInstance();
        slots[ContentCatalog] = () => global::ContentCatalog.Instance;
        // The shop's and the rider screen's prices, read before the menu opens.
        slots[GameComponentA] = () => PriceCatalogue.Instance;
        // A fresh save's first race is the tutorial's race.
        slots[Tutorial] = () => global::Tutorial.Startup;
        slots[Last] = () => InstantLoadStep.Instance;
    }

    public static void Set(int slot, Func<ILoadable> provider)
    {
        if (provider == null)
            slots.Remove(slot);
        else
            slots[slot] = provider;
    }

    public static void Clear()
    {
        slots.Clear();
    }

    // The steps that exist now, in slot order.
    public static void Fill(List<ILoadable> steps)
    {
        foreach (Func<ILoadable> provider in slots.Values)
        {
            ILoadable step = provider();
            if (step != null)
                steps.Add(step);
        }
    }
}
