using System;
using System.Collections;
using System.Collections.Generic;

// Whether the player is logged in to the social network (timed-reward conditions).
public interface ISocialLogin
{
    bool IsLoggedIn { get; }
}

// The popup presenter that shows the cloud conflict choice; Show ends when
// the player has chosen (the choice is in data.choice).
public interface IConflictPopup
{
    bool Exists { get; }
    IEnumerator Show(ConflictChoiceData data);
}

// The mission manager's ranks.
public interface IRankTable
{
    bool IsReady { get; }
    int GetMaxRankPoints();
    int GetRankForPoints(int points);
}

// The game data tables and the active perk definitions, as the save reads them.
public interface IGameDataTables
{
    // The identifiers of a table.
    IList<string> GetTableEntries(int table);
    // The definition's identifier, or null when the table has no such entry.
    string TryGetEntryId(int table, string id);
    bool IsGrantedByDefault(int table, string id);
    // A stat of the active perk definitions (0 when none).
    float GetActiveStatValue(int stat);
}

// The race session: whether it exists, its hold flag, its clear event.
public interface IRaceSession
{
    bool Exists { get; }
    bool Hold { get; set; }
    string ClearEventName { get; }
}

// The timed network check: calls success or failure once it knows.
public delegate IEnumerator NetworkCheck(float timeoutSeconds, Action success, Action failure);
