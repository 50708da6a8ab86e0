using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Reads one definition object of the catalogue's text. Every member is read
// as text first: a missing member is "", numbers and flags that do not
// parse give 0 and false.
public static class ContentDefinitionReader
{
    // Also the name of the root's group list.
    public const string GroupMember = "group";
    public const string DateFormat = "yyyy-MM-dd HH:mm:ss";
    // The "ends" member's value of a definition that ends with each weekend.
    public const string WeekendEnd = "weekend";
    // The data's names of the definition kinds, in value order.
    public static readonly string[] TypeNames = {
        "standard", "missionevent", "special", "keyed", "buttonb", "buttona", "screen", "showcase", "other",
    };
    // Shared by IntegerC and an option's first value.
    const string ValueMember = "value";

    // Null for a JSON null element. An enumeration name that names no member
    // throws: a data error that ends the load.
    public static ContentDefinition Read(JToken element)
    {
        JObject o = element as JObject;
        if (o == null)
            return null;
        var d = new ContentDefinition();
        d.Id = Text(o, "id");
        d.GroupId = Text(o, GroupMember);
        d.SortValue = Integer(o, "sort");
        d.FlagA = Boolean(o, "flagA");
        if (o["flagB"] != null)
            d.FlagB = Boolean(o, "flagB");
        if (o["flagC"] != null)
            d.FlagC = Boolean(o, "flagC");
        d.TextA = Text(o, "textA");
        d.ImageKey = Text(o, "image");
        d.TutorialStageName = Text(o, "tutorialStage");
        d.TextB = Text(o, "textB");
        d.StyleName = Text(o, "style");
        d.PrerequisiteId = Text(o, "prerequisite");
        d.RequiredObjectivePoints = Integer(o, "objectivePoints");
        d.RequiredPointTotal = Integer(o, "pointTotal");
        d.EntryFee = Integer(o, "entryFee");
        d.MissionId = Text(o, "mission");
        d.TextC = Text(o, "textC");
        d.IntegerC = (int)Number(o, ValueMember);
        d.TilesetValueA = Number(o, "tilesetA");
        d.TilesetName = Text(o, "tileset");
        d.TilesetValueB = Number(o, "tilesetB");
        d.TilesetValueC = Number(o, "tilesetC");
        d.TilesetValueD = Number(o, "tilesetD");
        d.TextD = Text(o, "textD");
        d.IntroId = Text(o, "intro");
        d.HintId = Text(o, "hint");
        d.TextF = Text(o, "textF");
        d.RewardId = Text(o, "reward");
        d.TextG = Text(o, "textG");
        d.RaceFlag = Boolean(o, "raceFlag");
        d.CandidateFilter = EnumMember(o, "candidateFilter", d.CandidateFilter);
        d.CandidateTable = EnumMember(o, "candidateTable", d.CandidateTable);
        d.CandidateRanking = EnumMember(o, "candidateRanking", d.CandidateRanking);
        d.CandidateArgument = Text(o, "candidateArgument");
        d.TextH = Text(o, "textH");
        d.AvailableFrom = Date(Text(o, "availableFrom"));
        d.EndsWithTheWeekend = ReadEnd(o);
        d.LinkedIds = TextList(o["linked"] as JArray);
        d.Options = ReadOptions(o["options"] as JArray);
        d.Type = TypeOf(RawText(o["type"]));
        return d;
    }

    public static string Text(JObject o, string member)
    {
        return RawText(o[member]) ?? string.Empty;
    }

    // Null for a missing member or JSON null.
    static string RawText(JToken token)
    {
        if (token == null || token.Type == JTokenType.Null)
            return null;
        JValue value = token as JValue;
        if (value == null)
            return token.ToString();
        if (value.Type == JTokenType.Boolean)
            return (bool)value.Value ? "true" : "false";
        return Convert.ToString(value.Value, CultureInfo.InvariantCulture);
    }

    static int Integer(JObject o, string member)
    {
        int result;
        return int.TryParse(Text(o, member), NumberStyles.Integer, CultureInfo.InvariantCulture, out result) ? result : 0;
    }

    static float Number(JObject o, string member)
    {
        return Number(Text(o, member));
    }

    static float Number(string text)
    {
        float result;
        return float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out result) ? result : 0f;
    }

    static bool Boolean(JObject o, string member)
    {
        string text = Text(o, member);
        if (string.Equals(text, "true", StringComparison.OrdinalIgnoreCase))
            return true;
        if (string.Equals(text, "false", StringComparison.OrdinalIgnoreCase))
            return false;
        return text.Length > 0;
    }

    static T EnumMember<T>(JObject o, string member, T fallback) where T : struct
    {
        string text = Text(o, member);
        if (text.Length == 0)
            return fallback;
        if (!Enum.IsDefined(typeof(T), text))
            throw new FormatException("ContentCatalog: " + typeof(T).Name + " has no member named '" + text + "'");
        return (T)Enum.Parse(typeof(T), text);
    }

    // Only the weekend is known; any other end is a data error, logged.
    static bool ReadEnd(JObject o)
    {
        string text = Text(o, "ends");
        if (text.Length == 0)
            return false;
        if (string.Equals(text, WeekendEnd, StringComparison.OrdinalIgnoreCase))
            return true;
        Debug.LogError("ContentCatalog: definition " + Text(o, "id") + " ends at an unknown time '" + text + "'");
        return false;
    }

    static DateTime Date(string text)
    {
        DateTime result;
        if (text.Length == 0 || !DateTime.TryParseExact(text, DateFormat, CultureInfo.InvariantCulture, DateTimeStyles.None, out result))
            return DateTime.MinValue;
        return result;
    }

    static List<string> TextList(JArray array)
    {
        var result = new List<string>();
        if (array != null)
            foreach (JToken element in array)
                result.Add(RawText(element));
        return result;
    }

    static List<ContentDefinitionOption> ReadOptions(JArray array)
    {
        var result = new List<ContentDefinitionOption>();
        if (array == null)
            return result;
        foreach (JToken element in array)
        {
            JObject o = element as JObject;
            if (o == null)
                continue;
            result.Add(new ContentDefinitionOption {
                Id = Text(o, "id"),
                ValueA = Number(o, ValueMember),
                ValueB = Number(o, "valueB"),
                ValueC = Number(o, "valueC"),
                ValueD = Number(o, "valueD"),
            });
        }
        return result;
    }

    static ContentDefinitionType TypeOf(string text)
    {
        if (text != null)
        {
            int index = Array.IndexOf(TypeNames, text.ToLower(CultureInfo.CurrentCulture));
            if (index >= 0)
                return (ContentDefinitionType)index;
        }
        Debug.LogError("ContentCatalog: unknown definition type '" + text + "', read as standard");
        return ContentDefinitionType.Standard;
    }
}
