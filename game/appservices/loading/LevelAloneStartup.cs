using OrvexEngine;

// A level run on its own, without the start scene's loader: the level's own
// texts stand in for the text pack, each stored under its name unless the
// store holds one, and the loader's steps for local data (the string table,
// the game data tables, the counted items, the save, the asset table, the
// configuration) run as the level wakes, so they are in before the level's
// set-up reads them and the race's start keeps its frame. After a loader's
// pass it does nothing: the game's data is already in. A text the level
// lacks is named once; the steps run without it. The race's ways out
// load levels as a level alone can (LevelAloneExits).
public sealed class LevelAloneStartup : MonoBehaviour
{
    // Parallel lists: the name each text is stored under, and the text.
    public string[] textNames = new string[0];
    public TextAsset[] texts = new TextAsset[0];

    public void Awake()
    {
        if (Loader.IsLoaded)
            return;
        int stored = StoreTexts();
        // The string table as the loader's step loads it: the device's
        // language when the level has its table.
        LocalizationStringTable.Instance.Initialize();
        GameDataTables.LoadTables();
        CountedItemCatalog.LoadItems();
        SaveManager.Load();
        NamedAssetTable.Instance.ReadDocument();
        GameConfig.ReadStoredDocument();
        // Nothing loads before this level: whatever waits for the start-up goes on.
        MissionServices.StartupReady = () => true;
        RaceSession.LoaderReady = () => true;
        GameAudio.GameReady = () => true;
        LevelAloneExits.Plug();
        Debug.Log("LevelAloneStartup: " + Application.loadedLevelName + " runs on its own: " + stored +
                  " texts stored, the strings in " + LocalizationStringTable.Instance.CurrentLanguage +
                  ", the tables, the counted items, the save, the asset table and the configuration read");
    }

    int StoreTexts()
    {
        int stored = 0;
        int count = textNames != null ? textNames.Length : 0;
        for (int i = 0; i < count; ++i)
        {
            string name = textNames[i];
            TextAsset text = texts != null && i < texts.Length ? texts[i] : null;
            if (string.IsNullOrEmpty(name))
                continue;
            if (text == null)
            {
                Debug.LogError("LevelAloneStartup: the level has no text " + name + "; it runs without it");
                continue;
            }
            if (!string.IsNullOrEmpty(GameUtility.GetPrefString(name)))
                continue;
            GameUtility.SetPrefString(name, text.text);
            ++stored;
        }
        return stored;
    }
}
