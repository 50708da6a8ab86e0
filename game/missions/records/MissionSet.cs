using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// An ordered set of missions of one owner, with a reward of its own.
public sealed class MissionSet
{
    public const string DateFormat = "yyyy-MM-dd HH:mm:ss";

    public string Id;
    public string Name;
    public string Details;
    public string Kind;
    public string TextA;
    public string TextB;
    public string TextC;
    public MissionReward Reward;
    public List<MissionData> Missions = new List<MissionData>();
    public float Value;

    public MissionSet()
    {
    }

    public MissionSet(JToken node)
    {
        Id = MissionNode.Text(node, MissionKeys.Id);
        Name = MissionNode.Text(node, MissionKeys.Name);
        Details = MissionNode.Text(node, MissionKeys.Details);
        Kind = MissionNode.Text(node, MissionKeys.Kind);
        TextA = MissionNode.Text(node, MissionKeys.Racer);
        TextB = MissionNode.Text(node, MissionKeys.TextB);
        TextC = MissionNode.Text(node, MissionKeys.TextC);
        Reward = new MissionReward(MissionNode.Child(node, MissionKeys.Reward));
        Value = MissionNode.Float(node, MissionKeys.Value);
        JArray missions = MissionNode.Array(node, MissionKeys.Missions);
        if (missions != null)
            foreach (JToken mission in missions)
                Missions.Add(new MissionData(mission, null));
    }

    // A date and time of the set's one format; the default date when the text does not match.
    public static DateTime ParseDate(string text)
    {
        DateTime date;
        if (text != null && DateTime.TryParseExact(text, DateFormat, CultureInfo.InvariantCulture,
                                                   DateTimeStyles.AssumeLocal, out date))
            return date;
        Debug.LogError("MissionSet: the date \"" + text + "\" does not match " + DateFormat);
        return default(DateTime);
    }
}
