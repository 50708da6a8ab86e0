using System;
using System.Collections.Generic;

// The catalogue's fields of a content definition. The id, group, picture,
// reward and kind are the fields the save and the popups already use, so
// both sides read the same values.
public sealed partial class ContentDefinition
{
    public string Id { get { return id; } set { id = value; } }
    public string GroupId { get { return entryId; } set { entryId = value; } }
    public string ImageKey { get { return pictureKey; } set { pictureKey = value; } }
    public string RewardId { get { return ownableId; } set { ownableId = value; } }
    public ContentDefinitionType Type { get { return (ContentDefinitionType)kind; } set { kind = (int)value; } }

    public int SortValue;
    public bool FlagA;
    public bool FlagB = true;
    public bool FlagC = true;
    public string TextA = string.Empty;
    public string TutorialStageName = string.Empty;
    public string TextB = string.Empty;
    public string StyleName = string.Empty;
    public string PrerequisiteId = string.Empty;
    public int RequiredObjectivePoints;
    public int RequiredPointTotal;
    public int EntryFee;
    public string MissionId = string.Empty;
    public string TextC = string.Empty;
    public int IntegerC;
    public float TilesetValueA;
    public string TilesetName = string.Empty;
    public float TilesetValueB;
    public float TilesetValueC;
    public float TilesetValueD;
    public string TextD = string.Empty;
    public string IntroId = string.Empty;
    // The hint the race shows a moment after it starts (the hint manager's id); empty: none.
    public string HintId = string.Empty;
    public string TextF = string.Empty;
    public string TextG = string.Empty;
    public bool RaceFlag;
    public CandidateFilter CandidateFilter;
    public RosterTable CandidateTable;
    public CandidateRanking CandidateRanking;
    public string CandidateArgument = string.Empty;
    public string TextH = string.Empty;
    public DateTime AvailableFrom = DateTime.MinValue;
    // A weekly special ends with the current weekend: the catalogue renews
    // its end time each time it hands the definition out.
    public bool EndsWithTheWeekend;
    public List<string> LinkedIds = new List<string>();
    public List<ContentDefinitionOption> Options = new List<ContentDefinitionOption>();
    // The member of the definitions object it was listed under.
    public string ListKey;

    // The Monday midnight after the moment, its Sunday counted in.
    public static DateTime EndOfTheWeekend(DateTime now)
    {
        int daysToMonday = ((int)DayOfWeek.Monday - (int)now.DayOfWeek + 7) % 7;
        if (daysToMonday == 0)
            daysToMonday = 7;
        return now.Date.AddDays(daysToMonday);
    }
}
