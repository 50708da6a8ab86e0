using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Corrects saved values after an update without shipping code: a JSON
// document in the preferences lists patches by version; at start-up every
// patch newer than the version the save was written by is applied.
// Maintenance commands are in SavePatcherCommands.cs.
public sealed partial class SavePatcher : SingletonBehaviour<SavePatcher>
{
    public const string PatchPrefsKey = "savePatches";
    public const string PatchListMember = "patches";
    public const string PatchVersionMember = "version";
    public const string PatchChangesMember = "changes";
    public const string ChangeOperationMember = "operation";
    public const string ChangeTypeMember = "type";
    public const string ChangeKeyMember = "key";
    public const string ChangeValueMember = "value";
    public const string ChangeCommandMember = "command";
    public const string ChangeArgumentMember = "argument";
    const int VersionParts = 4;

    public List<SavePatch> patches = new List<SavePatch>();
    public Queue<string> messageQueue = new Queue<string>();
    public bool statusLoaded;
    public bool statusFlag;
    public string statusText;

    // The game's popup manager; none until it exists.
    public static IPatchPopups Popups;
    // Whether the app services have started; the loader's own test.
    public static System.Func<bool> ServicesReady = () => true;

    // Up to four parts of 0..255 split at '.' or ',', first part highest.
    public static int ParseVersion(string text)
    {
        if (string.IsNullOrEmpty(text))
            return 0;
        string[] parts = text.Split('.', ',');
        if (parts.Length > VersionParts)
            Debug.LogError("SavePatcher: version " + text + " has more than four parts");
        int packed = 0;
        for (int i = 0; i < parts.Length && i < VersionParts; ++i)
        {
            int value;
            if (!int.TryParse(parts[i].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out value) ||
                value < 0 || value > 255)
            {
                Debug.LogError("SavePatcher: version part " + parts[i] + " is not 0..255");
                continue;
            }
            packed |= value << (8 * (VersionParts - 1 - i));
        }
        return packed;
    }

    public IEnumerator LoadPatches()
    {
        if (!ServicesReady())
            Debug.LogError("SavePatcher: the app services are not ready");
        string text = GameUtility.GetPrefString(PatchPrefsKey);
        if (string.IsNullOrEmpty(text))
        {
            Debug.LogError("SavePatcher: no patch document");
            yield break;
        }
        JObject root = DataDocument.ReadObject(PatchPrefsKey);
        if (root != null)
            ParsePatches(root[PatchListMember] as JArray);
        SetStatus(true, true, string.Empty);
    }

    public void ParsePatches(JArray list)
    {
        if (list == null)
            return;
        foreach (JToken element in list)
        {
            var patch = new SavePatch();
            patch.Version = ParseVersion(MissionNode.Text(element, PatchVersionMember));
            JArray changes = MissionNode.Array(element, PatchChangesMember);
            if (changes != null)
                foreach (JToken change in changes)
                {
                    SavePatchChange parsed = ParseChange(change);
                    if (parsed != null)
                        patch.Changes.Add(parsed);
                }
            AddPatch(patch);
        }
    }

    // A change whose operation or type is unknown is logged and skipped.
    static SavePatchChange ParseChange(JToken node)
    {
        var change = new SavePatchChange();
        string operation = MissionNode.Text(node, ChangeOperationMember);
        string type = MissionNode.Text(node, ChangeTypeMember);
        change.Operation = MissionNode.ParseMemberOr(operation, (PatchOperation)(-1));
        if (!System.Enum.IsDefined(typeof(PatchOperation), change.Operation))
        {
            Debug.LogError("SavePatcher: unknown operation " + operation);
            return null;
        }
        if (!string.IsNullOrEmpty(type))
        {
            change.ValueType = MissionNode.ParseMemberOr(type, (PatchValueType)(-1));
            if (!System.Enum.IsDefined(typeof(PatchValueType), change.ValueType))
                Debug.LogError("SavePatcher: unknown value type " + type);
        }
        change.Key = MissionNode.Text(node, ChangeKeyMember);
        change.Value = MissionNode.Text(node, ChangeValueMember);
        change.Command = MissionNode.Text(node, ChangeCommandMember);
        change.Argument = MissionNode.Text(node, ChangeArgumentMember);
        return change;
    }

    public bool AddPatch(SavePatch patch)
    {
        if (patch == null || patches.Contains(patch))
            return false;
        patches.Add(patch);
        return true;
    }

    public void SetStatus(bool loaded, bool flag, string text)
    {
        statusLoaded = loaded;
        statusFlag = flag;
        statusText = text;
    }

    public KeyValuePair<bool, KeyValuePair<bool, string>> Status
    {
        get { return new KeyValuePair<bool, KeyValuePair<bool, string>>(statusLoaded, new KeyValuePair<bool, string>(statusFlag, statusText)); }
    }

    public bool HasPendingPatches(string oldVersion)
    {
        int version = ParseVersion(oldVersion);
        if (version <= 0)
            return false;
        return patches.Exists(p => p.Version > version);
    }

    public void ApplyPatches(string oldVersion)
    {
        int version = ParseVersion(oldVersion);
        SaveManager.SaveEverything();
        bool applied = false;
        foreach (SavePatch patch in patches)
            if (version < patch.Version)
            {
                ApplyChanges(patch);
                applied = true;
            }
        // The changes went to the store: the loaded save takes them before it
        // is written again, or the save would put the old values back.
        if (applied)
            SaveManager.ReloadSavedValues();
        SaveManager.SaveEverything();
    }

    public void ApplyChanges(SavePatch patch)
    {
        foreach (SavePatchChange change in patch.Changes)
        {
            float f = ReadFloat(change.Value);
            switch (change.Operation)
            {
                case PatchOperation.Set:
                    SetValue(change, f);
                    break;
                case PatchOperation.Add:
                    AddValue(change, f);
                    break;
                case PatchOperation.Command:
                    RunCommand(change.Command, change.Argument);
                    break;
            }
        }
    }

    // A value that does not parse reads as 0.
    static float ReadFloat(string text)
    {
        float value;
        return float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value) ? value : 0f;
    }

    static void SetValue(SavePatchChange change, float f)
    {
        switch (change.ValueType)
        {
            case PatchValueType.Int:
                PersistentDataSerialization.SetInt(change.Key, (int)f);
                break;
            case PatchValueType.Float:
                PersistentDataSerialization.SetFloat(change.Key, f);
                break;
            case PatchValueType.String:
                PersistentDataSerialization.SetString(change.Key, change.Value);
                break;
            default:
                Debug.LogError("SavePatcher: no value type " + change.ValueType);
                break;
        }
    }

    static void AddValue(SavePatchChange change, float f)
    {
        switch (change.ValueType)
        {
            case PatchValueType.Int:
                PersistentDataSerialization.SetInt(change.Key, PersistentDataSerialization.GetInt(change.Key) + (int)f);
                break;
            case PatchValueType.Float:
                PersistentDataSerialization.SetFloat(change.Key, PersistentDataSerialization.GetFloat(change.Key) + f);
                break;
            case PatchValueType.String:
                Debug.LogWarning("SavePatcher: " + change.Value + " goes in front of the text under " + change.Key);
                PersistentDataSerialization.SetString(change.Key, change.Value + PersistentDataSerialization.GetString(change.Key));
                break;
            default:
                Debug.LogError("SavePatcher: no value type " + change.ValueType);
                break;
        }
    }
}
