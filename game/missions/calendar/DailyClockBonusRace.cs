using System.Collections;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The bonus race itself: its level names, read from their own document once
// the start-up data is ready, and the start that allows one claim.
public partial class DailyClock
{
    public const string BonusLevelsKey = "bonus_levels";
    public const string BonusLevelsArray = "names";
    // The play mode of the daily bonus race.
    public const int BonusRaceMode = 2;
    const int ChoiceByName = 8;

    // The level the last bonus race was started on.
    public string LevelChoice;

    IEnumerator LoadBonusLevelNames()
    {
        while (MissionServices.StartupReady == null || !MissionServices.StartupReady())
            yield return null;
        BonusLevelNames = ReadBonusLevelNames();
    }

    static string[] ReadBonusLevelNames()
    {
        JObject document = DataDocument.ReadObject(BonusLevelsKey);
        var names = document != null ? document[BonusLevelsArray] as JArray : null;
        if (names == null)
            return new string[0];
        var result = new System.Collections.Generic.List<string>();
        foreach (JToken name in names)
        {
            if (name.Type == JTokenType.String)
                result.Add((string)name);
        }
        return result.ToArray();
    }

    public void StartBonusRace()
    {
        ClaimAllowed = true;
        if (RaceSession.Settings.playMode == null)
            RaceSession.Settings.playMode = new PlayModeRecord();
        RaceSession.Settings.playMode.mode = BonusRaceMode;
        RaceSession.Settings.playMode.modeOption = 1;
        AssetBundleLoader.UnloadBundlesAtOrBelow(3);
        if (SelectionController.Exists)
            SelectionController.Instance.SetEntries(new System.Collections.Generic.List<RacerSettingsEntry>());
        Debug.Log("DailyClock: the bonus race starts");
        AssetSetLoader.PrepareAssets();
        LevelChoice = PickBonusLevelName();
        string section = IndexedChoice.ChooseValue(ChoiceByName, LevelChoice);
        if (!string.IsNullOrEmpty(section) && IndexedChoice.Exists)
            IndexedChoice.Instance.SelectByName(section);
    }
}
