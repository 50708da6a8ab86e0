using System;
using System.Collections;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Reading the rules document once the game's utilities are ready.
public partial class RuleManager
{
    // Whether the game's utilities are ready; the rules are read after.
    public static Func<bool> GameReady = () => GameUtility.Instance.GetLoadResponse().done;

    // The wait can be every frame of a race: one instruction serves them all.
    static readonly WaitForEndOfFrame EndOfFrame = new WaitForEndOfFrame();

    public IEnumerator LoadRoutine()
    {
        while (!GameReady())
            yield return EndOfFrame;
        LoadRules(GameUtility.GetPrefString(RuleKeys.PrefKey));
        EvaluateAll();
    }

    // Appends the rules of the document; a text that does not read is
    // reported once and adds none, elements of unknown kinds are skipped.
    public void LoadRules(string text)
    {
        if (string.IsNullOrEmpty(text))
            return;
        JArray document;
        try
        {
            document = JToken.Parse(text) as JArray;
        }
        catch (JsonException e)
        {
            Debug.LogError("Trigger rules: the rules text does not read: " + e.Message);
            return;
        }
        if (document == null)
        {
            Debug.LogError("Trigger rules: the rules text is not a list");
            return;
        }
        foreach (JToken element in document)
        {
            var item = element as JObject;
            if (item == null)
                continue;
            Rule rule = CreateRule(RuleKeys.Text(item, RuleKeys.RuleType));
            if (rule == null)
                continue;
            rule.Load(item);
            rules.Add(rule);
        }
    }
}
