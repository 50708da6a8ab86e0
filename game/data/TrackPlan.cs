using System;
using System.Collections.Generic;
using OrvexEngine;

// An ordered plan of track pieces held as parallel lists, a working copy in
// play order with a cursor, a piece-count limit with a random extra and two
// flag tables.
public class TrackPlan
{
    public const string PlanDefaultName = "default";
    public const string KeyPrefix = "_";
    public const string KeySeparator = "-";
    public const string DefaultKeyPart = "base";
    public const string NoAssetKey = "none";
    public const string ThousandsSeparator = ",";

    public string Id = PlanDefaultName;
    public int NumberA;
    public int NumberB;
    public List<string> PieceNames = new List<string>();
    public List<bool> PieceFixed = new List<bool>();
    public List<int> PieceVariants = new List<int>();
    public List<string> PieceTextA = new List<string>();
    public List<string> PieceTextB = new List<string>();
    public List<string> PieceTextC = new List<string>();
    public List<string> PieceTextD = new List<string>();
    public string[] PlayNames;
    public bool[] PlayFixed;
    public int[] PlayVariants;
    public string[] PlayTextA;
    public string[] PlayTextB;
    public string[] PlayTextC;
    public string[] PlayTextD;
    public List<int> ExtraNumbers = new List<int>();
    public Dictionary<TrackPlanFeature, bool> FlagsA = new Dictionary<TrackPlanFeature, bool>();
    public Dictionary<TrackPlanOption, bool> FlagsB = new Dictionary<TrackPlanOption, bool>();
    public int[] PlayOrder;
    public bool Looping;
    public int NumberC;
    public int Cursor;
    public int NumberD = -1;
    public int NumberE;
    public int CountA = 1;
    public int BaseCount = 1;
    public int ExtraRange = 1;
    public int ExtraCount;

    public TrackPlan()
    {
        foreach (TrackPlanFeature value in Enum.GetValues(typeof(TrackPlanFeature)))
            FlagsA[value] = false;
        foreach (TrackPlanOption value in Enum.GetValues(typeof(TrackPlanOption)))
            FlagsB[value] = false;
        FlagsA[TrackPlanFeature.Feature0] = true;
    }

    // A race's working plan from a template: the piece lists become the
    // working copy and the play order is rolled.
    public TrackPlan(TrackPlan template) : this()
    {
        if (template == null || template.PieceFixed == null)
        {
            Debug.Log("Track plan copied from a missing template");
            if (template == null)
                return;
        }
        NumberA = template.NumberA;
        NumberB = template.NumberB;
        NumberC = template.NumberC;
        PlayNames = template.PieceNames.ToArray();
        PlayFixed = template.PieceFixed == null ? new bool[0] : template.PieceFixed.ToArray();
        PlayVariants = template.PieceVariants.ToArray();
        PlayTextA = template.PieceTextA.ToArray();
        PlayTextB = template.PieceTextB.ToArray();
        PlayTextC = template.PieceTextC.ToArray();
        PlayTextD = template.PieceTextD.ToArray();
        Cursor = 0;
        ExtraNumbers = template.ExtraNumbers;
        NumberD = template.NumberD;
        foreach (KeyValuePair<TrackPlanFeature, bool> flag in template.FlagsA)
            FlagsA[flag.Key] = flag.Value;
        foreach (KeyValuePair<TrackPlanOption, bool> flag in template.FlagsB)
            FlagsB[flag.Key] = flag.Value;
        NumberE = template.NumberE;
        CountA = template.CountA;
        BaseCount = template.BaseCount;
        ExtraRange = template.ExtraRange;
        ExtraCount = RollExtra(0, ExtraRange);
        BuildPlayOrder(PlayFixed, out PlayOrder);
    }

    static int RollExtra(int min, int max)
    {
        return max > min ? OrvexEngine.Random.Range(min, max) : min;
    }

    public TrackPlan Clone()
    {
        var copy = new TrackPlan();
        copy.Looping = Looping;
        copy.NumberA = NumberA;
        copy.NumberB = NumberB;
        copy.NumberC = NumberC;
        copy.NumberD = NumberD;
        copy.NumberE = NumberE;
        copy.CountA = CountA;
        copy.BaseCount = BaseCount;
        copy.ExtraRange = ExtraRange;
        copy.PieceNames.AddRange(PieceNames);
        copy.PieceFixed.AddRange(PieceFixed);
        copy.PieceVariants.AddRange(PieceVariants);
        copy.PieceTextA.AddRange(PieceTextA);
        copy.PieceTextB.AddRange(PieceTextB);
        copy.PieceTextC.AddRange(PieceTextC);
        copy.PieceTextD.AddRange(PieceTextD);
        copy.ExtraNumbers.AddRange(ExtraNumbers);
        foreach (KeyValuePair<TrackPlanFeature, bool> flag in FlagsA)
            copy.FlagsA[flag.Key] = flag.Value;
        foreach (KeyValuePair<TrackPlanOption, bool> flag in FlagsB)
            copy.FlagsB[flag.Key] = flag.Value;
        return copy;
    }

    public TrackPlanEntry GetEntry(int index)
    {
        return new TrackPlanEntry
        {
            Name = PieceNames[index],
            TextA = PieceTextA[index],
            TextB = PieceTextB[index],
            TextC = PieceTextC[index],
            TextD = PieceTextD[index],
            Fixed = PieceFixed[index],
            Variant = PieceVariants[index],
        };
    }

    public void AddEntry(TrackPlanEntry entry)
    {
        PieceNames.Add(entry.Name);
        PieceTextA.Add(entry.TextA);
        PieceTextB.Add(entry.TextB);
        PieceTextC.Add(entry.TextC);
        PieceTextD.Add(entry.TextD);
        PieceFixed.Add(entry.Fixed);
        PieceVariants.Add(entry.Variant);
    }

    public void SetEntry(int index, TrackPlanEntry entry)
    {
        PieceNames[index] = entry.Name;
        PieceTextA[index] = entry.TextA;
        PieceTextB[index] = entry.TextB;
        PieceTextC[index] = entry.TextC;
        PieceTextD[index] = entry.TextD;
        PieceFixed[index] = entry.Fixed;
        PieceVariants[index] = entry.Variant;
    }

    public TrackPlanEntry RemoveEntry(int index)
    {
        TrackPlanEntry entry = GetEntry(index);
        PieceNames.RemoveAt(index);
        PieceTextA.RemoveAt(index);
        PieceTextB.RemoveAt(index);
        PieceTextC.RemoveAt(index);
        PieceTextD.RemoveAt(index);
        PieceFixed.RemoveAt(index);
        PieceVariants.RemoveAt(index);
        return entry;
    }

    int PlayCount
    {
        get { return PlayNames == null ? 0 : PlayNames.Length; }
    }

    public float Progress
    {
        get { return PlayCount == 0 ? 0f : (float)Cursor / PlayCount; }
    }

    public int EffectiveLength
    {
        get
        {
            int n = BaseCount + ExtraCount;
            if (n <= 0)
                return PlayCount;
            return Math.Min(PlayCount, n);
        }
    }

    public bool IsFinished
    {
        get
        {
            int n = BaseCount + ExtraCount;
            if (n <= 0 || PlayNames == null)
                return n <= 0 && PlayNames != null && Cursor >= PlayCount;
            return Cursor >= Math.Min(PlayCount, n);
        }
    }

    public void Rewind()
    {
        Cursor = 0;
    }

    public bool HasExtraNumber(int number)
    {
        return ExtraNumbers.Contains(number);
    }

    public void BuildKeys()
    {
        for (int i = 0; i < PieceNames.Count; ++i)
            PieceNames[i] = PieceNames[i].ToLowerInvariant() + KeyPrefix + PieceVariants[i];
        for (int i = 0; i < PieceTextD.Count; ++i)
        {
            string b = i < PieceTextB.Count ? PieceTextB[i] : DefaultKeyPart;
            PieceTextD[i] = MakeKey(PieceTextD[i], PieceTextC[i], b, PieceVariants[i]);
        }
    }

    // The service the pieces are requested from; the race sets it up.
    public static ITrackPieceRequests PieceRequests;

    // Requests the piece at the cursor and moves on; answers its asset key
    // and gives the first part of its lower-cased name. Past the end of the
    // working copy (or without one) nothing is requested and the cursor
    // stays.
    public string NextPiece(int requestArgument, out string namePart)
    {
        namePart = string.Empty;
        if (PlayTextC == null || PlayTextD == null || Cursor < 0 || Cursor >= PlayTextC.Length || Cursor >= PlayTextD.Length)
        {
            Debug.Log("Track plan " + Id + " has no piece at " + Cursor);
            return NoAssetKey;
        }
        string name = PlayTextC[Cursor] ?? string.Empty;
        string source = PlayTextD[Cursor];
        string key = string.IsNullOrEmpty(source) ? NoAssetKey : MakeAssetKey(source);
        if (PieceRequests != null)
            PieceRequests.RequestAssets(NumberA, new[] { key, name }, requestArgument, !PieceRequests.StreamingEnabled, Cursor);
        else
            Debug.Log("Track plan " + Id + ": no service takes piece requests");
        Cursor += 1;
        namePart = name.ToLowerInvariant().Split('-')[0];
        return key;
    }

    public static string MakeAssetKey(string s)
    {
        return (s + PlanDefaultName).ToLowerInvariant();
    }

    public static string MakeKey(string a, string b, string c, int n)
    {
        return KeyPrefix + a + KeySeparator + b + KeySeparator + c + KeySeparator + n.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    // Reads what MakeKey writes, and the three-part form whose middle part
    // stands for both b and c. A malformed key answers false, never throws.
    public static bool ParseKey(string key, out string a, out string b, out string c, out int n, bool logErrors)
    {
        a = b = c = null;
        n = 0;
        string[] parts = key == null ? new string[0] : key.Split(KeySeparator[0]);
        bool prefixed = parts.Length > 0 && parts[0].StartsWith(KeyPrefix, StringComparison.Ordinal);
        int number;
        if (prefixed && parts.Length == 4 && ParseNumber(parts[3], out number))
        {
            a = parts[0].Substring(1);
            b = parts[1];
            c = parts[2];
            n = number;
            return true;
        }
        if (prefixed && parts.Length == 3 && ParseNumber(parts[2], out number))
        {
            a = parts[0].Substring(1);
            b = c = parts[1];
            n = number;
            return true;
        }
        if (logErrors)
            Debug.LogError("Track plan key \"" + key + "\" cannot be read");
        return false;
    }

    static bool ParseNumber(string text, out int number)
    {
        return int.TryParse(text, System.Globalization.NumberStyles.Integer, System.Globalization.CultureInfo.InvariantCulture, out number);
    }

    // The identity when every position is fixed; otherwise a shuffle in
    // which fixed positions keep their own index.
    public static bool BuildPlayOrder(bool[] fixedFlags, out int[] order)
    {
        int n = fixedFlags == null ? 0 : fixedFlags.Length;
        order = new int[n];
        for (int i = 0; i < n; ++i)
            order[i] = i;
        bool allFixed = true;
        for (int i = 0; i < n; ++i)
            allFixed &= fixedFlags[i];
        if (allFixed)
            return true;
        for (int i = n - 1; i >= 1; --i)
        {
            int j = OrvexEngine.Random.Range(0, i + 1);
            int swap = order[i];
            order[i] = order[j];
            order[j] = swap;
        }
        for (int j = 0; j < n; ++j)
        {
            if (!fixedFlags[j])
                continue;
            int at = Array.IndexOf(order, j);
            order[at] = order[j];
            order[j] = j;
        }
        return n > 0;
    }
}
