using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The tutorial's start-up step: its stage table from the stored "tutorial"
// text, read once the text store is filled.
public sealed partial class Tutorial : ILoadable
{
    public const string ConfigTextName = "tutorial";

    public static string ConfigVersion;
    public static Dictionary<int, TutorialStageData> Stages = new Dictionary<int, TutorialStageData>();

    LoadResponse loadResponse;

    public IEnumerator LoadRoutine()
    {
        ReadConfig();
        yield break;
    }

    void ReadConfig()
    {
        if (!GameUtility.Instance.GetLoadResponse().done)
        {
            Debug.LogError("Tutorial: the remote texts are not loaded");
            return;
        }
        string text = GameUtility.GetPrefString(ConfigTextName);
        if (!string.IsNullOrEmpty(text))
        {
            Stages = new Dictionary<int, TutorialStageData>();
            JObject root;
            try
            {
                root = JObject.Parse(text);
            }
            catch (Newtonsoft.Json.JsonException e)
            {
                Debug.LogError("Tutorial: the configuration does not parse: " + e.Message);
                SetLoadResponse(true, false, "the tutorial configuration does not parse");
                return;
            }
            ConfigVersion = (string)root["version"];
            Debug.Log("Tutorial: configuration version " + ConfigVersion);
            var entries = root["stages"] as JArray;
            if (entries != null)
            {
                foreach (JToken entry in entries)
                {
                    int stage = ParseStage((string)entry["stage"]);
                    if (stage == 0)
                        continue;
                    Stages.Add(stage, new TutorialStageData((string)entry["hint"], (string)entry["target"]));
                }
            }
        }
        SetLoadResponse(true, true, string.Empty);
    }

    // 0 for a text that names no stage.
    static int ParseStage(string text)
    {
        int stage;
        return int.TryParse(text, out stage) && stage > 0 ? stage : 0;
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }
}
