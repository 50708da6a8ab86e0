using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// The maintenance commands a save patch may run: a localized message, and the
// bonus that turns stored collections and pending amounts into currency.
public sealed partial class SavePatcher
{
    public const string CommandShowMessage = "showMessage";
    public const string CommandGrantBonus = "grantBonus";
    // The save's own wallet: a bonus elsewhere would reach no balance.
    public const string BonusKeyCurrencyA = SaveKeys.CounterA;
    public const string BonusKeyCurrencyB = SaveKeys.CounterB;
    public const string BonusKeyPending = "bonusPending";
    public const string BonusKeyDone = "bonusDone";
    public const string CollectionKeyA = "collectionA";
    public const string CollectionKeyB = "collectionB";
    public const string StoryCounterKey = "storyCounter";
    public const int CollectedBWeight = 50;
    // Worth of the n-th collected item of a category (the first entry is never counted).
    static readonly int[] CollectedWorth = { 0, 100, 200, 300, 500, 800, 1300 };
    static readonly string[] ItemCategories = { "category0", "category1", "category2", "category3", "category4" };
    static readonly string[] StoryKeys =
    {
        "storyA", "storyB", "storyC", "storyD", "storyE", "storyF", "storyG", "storyH", "storyI",
    };

    static Dictionary<string, int> commands;

    static Dictionary<string, int> Commands
    {
        get
        {
            if (commands == null)
                commands = new Dictionary<string, int> { { CommandShowMessage, 0 }, { CommandGrantBonus, 1 } };
            return commands;
        }
    }

    public void RunCommand(string command, string argument)
    {
        int kind;
        if (command == null || !Commands.TryGetValue(command, out kind))
        {
            Debug.LogError("SavePatcher: unknown command " + command);
            return;
        }
        Debug.Log("SavePatcher: command " + command + " " + argument);
        if (kind == 0)
            ShowMessage(LocalizationStringTable.Instance.GetString(argument));
        else
            GrantBonus(argument);
    }

    public void ShowMessage(string text)
    {
        bool wasEmpty = messageQueue.Count == 0;
        messageQueue.Enqueue(text);
        if (wasEmpty)
            StartCoroutine(ShowQueuedMessages());
    }

    IEnumerator ShowQueuedMessages()
    {
        while (messageQueue.Count > 0)
        {
            while (Popups == null || !Popups.IsIdle)
                yield return null;
            Popups.ShowMessage(messageQueue.Dequeue());
        }
    }

    public void GrantBonus(string rate)
    {
        float r = ReadFloat(rate);
        int a = PersistentDataSerialization.GetInt(BonusKeyCurrencyA);
        int pending = PersistentDataSerialization.GetInt(BonusKeyPending);
        int b = PersistentDataSerialization.GetInt(BonusKeyCurrencyB);
        int gainA = (int)(pending * r);
        int gainB = SumCollectedA() + SumCollectedB(CollectedBWeight);
        PersistentDataSerialization.SetInt(BonusKeyCurrencyA, a + gainA);
        PersistentDataSerialization.SetInt(BonusKeyCurrencyB, b + gainB);
        PersistentDataSerialization.SetInt(BonusKeyPending, 0);
        PersistentDataSerialization.SetInt(BonusKeyDone, 1);
        PersistentDataSerialization.SetString(CollectionKeyA, string.Empty);
        PersistentDataSerialization.SetString(CollectionKeyB, string.Empty);
        ResetStoryBlock();
        if (gainA > 0 || gainB > 0)
            StartCoroutine(ShowReward(gainB, gainA));
    }

    IEnumerator ShowReward(int gainB, int gainA)
    {
        while (Popups == null || !Popups.IsIdle)
            yield return null;
        Popups.ShowReward(gainB, gainA);
    }

    public static int SumCollectedA()
    {
        var table = ReadSaved<Dictionary<string, List<string>>>(CollectionKeyA);
        if (table == null)
            return 0;
        int sum = 0;
        foreach (string category in ItemCategories)
        {
            List<string> items;
            if (!table.TryGetValue(category, out items) || items == null)
                continue;
            for (int i = 0; i < items.Count && i + 1 < CollectedWorth.Length; ++i)
                sum += CollectedWorth[i + 1];
        }
        return sum;
    }

    public static int SumCollectedB(int weight)
    {
        var values = ReadSaved<List<int>>(CollectionKeyB);
        int sum = 0;
        if (values != null)
            foreach (int x in values)
                sum += weight * System.Math.Max(0, x);
        return sum;
    }

    // A saved collection that does not parse counts as empty (logged).
    static T ReadSaved<T>(string key) where T : class
    {
        string text = PersistentDataSerialization.GetStringUnscrambled(key);
        if (string.IsNullOrEmpty(text))
            return null;
        try
        {
            return JsonConvert.DeserializeObject<T>(text);
        }
        catch (JsonException e)
        {
            Debug.LogError("SavePatcher: saved " + key + " does not parse: " + e.Message);
            return null;
        }
    }

    public static void ResetStoryBlock()
    {
        foreach (string key in StoryKeys)
            PersistentDataSerialization.SetString(key, string.Empty);
        PersistentDataSerialization.SetInt(StoryCounterKey, 0);
    }
}
