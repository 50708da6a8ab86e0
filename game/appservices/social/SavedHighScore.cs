using System;

// The player's saved best score, which the social networks' scores are kept
// in step with. A slot the save's owner may fill; by default a value of the
// game's persistent store.
public static class SavedHighScore
{
    public const string StoreKey = "social_best_score";

    public static Func<int> Get = () => PersistentDataSerialization.GetInt(StoreKey);
    public static Action<int> Set = value => PersistentDataSerialization.SetInt(StoreKey, value);

    public static void ResetToDefaults()
    {
        Get = () => PersistentDataSerialization.GetInt(StoreKey);
        Set = value => PersistentDataSerialization.SetInt(StoreKey, value);
    }
}
