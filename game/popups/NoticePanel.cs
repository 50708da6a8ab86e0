using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A message that reports accepted however it closes.
public class NoticePanel : MenuPanel
{
    public const float HostSettleSeconds = 0.2f;
    // Broadcast with whether the backend took the notice (a bool).
    public const string NoticeResultEvent = "NoticeResult";
    public const string OfflineTextKey = "notice_result_offline";
    public const string DoneTextKey = "notice_result_done";
    public const string FailedTextKey = "notice_result_failed";
    public const string RiderPlaceholder = "rider";
    public const string SelectionPlaceholder = "selection";

    public LocalizedTextMesh messageText;
    // The host the notice waits for; unset, the level's tile-set loads are
    // the host, and without a tile-set manager there is nothing to wait for.
    public System.Func<bool> hostReady;

    // The text key of the name of the selection the notice is about, for
    // its result's texts.
    public string selectionName;
    // Whether a backend can be asked; unset, the game's backend adapter.
    public System.Func<bool> backendReady;

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(NoticeResultEvent, this, OnNoticeResult);
    }

    public bool IsBackendReady
    {
        get
        {
            if (backendReady != null)
                return backendReady();
            return BackendAdapter.Instance != null && BackendServices.Instance != null && BackendServices.Instance.IsReady;
        }
    }

    // Without a backend nothing could have taken the notice, whatever the
    // result says; otherwise the result picks the text.
    public void OnNoticeResult(EventPayload payload)
    {
        string key;
        if (!IsBackendReady)
            key = OfflineTextKey;
        else if (payload.Is<bool>(0) && payload.Get<bool>(0))
            key = DoneTextKey;
        else
            key = FailedTextKey;
        Debug.Log("NoticePanel: result " + key);
        string text = LocalizationStringTable.Instance.GetStringWithReplacements(key, BuildNoticeArguments());
        ScreenPopups.Open(ScreenPopups.Message(text));
    }

    // The texts of the result in the player's language: the selected
    // rider's name (its id when the game data names none) and the name of
    // the selection, whose text key the prefab gives.
    public Dictionary<string, string> BuildNoticeArguments()
    {
        LocalizationStringTable strings = LocalizationStringTable.Instance;
        string rider = "";
        PlayerSaveData data = SaveManager.Data;
        OwnedItemRecord record = data != null ? data.GetSelectedItem(0) : null;
        if (record != null && !string.IsNullOrEmpty(record.id))
        {
            DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(0, record.id);
            rider = entry != null && !string.IsNullOrEmpty(entry.nameKey) ? strings.GetString(entry.nameKey) : record.id;
        }
        return new Dictionary<string, string>
        {
            { RiderPlaceholder, rider },
            { SelectionPlaceholder, string.IsNullOrEmpty(selectionName) ? "" : strings.GetString(selectionName) },
        };
    }

    public override void SetArguments(EventPayload arguments)
    {
        SetMessage(messageText, arguments);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }

    public static void SetMessage(LocalizedTextMesh text, EventPayload arguments)
    {
        if (text != null)
            text.Key = TextOf(Argument(arguments, 0));
    }

    public static string TextOf(object argument)
    {
        return argument != null ? argument.ToString() : null;
    }

    public bool IsHostReady
    {
        get
        {
            if (hostReady != null)
                return hostReady();
            return !TilesetTransitionManager.Exists || TilesetTransitionManager.Instance.IsReady();
        }
    }

    public IEnumerator Empty()
    {
        yield break;
    }

    // A short settling pause, then one frame at a time until the host is ready.
    public IEnumerator WaitForHost()
    {
        yield return new WaitForSeconds(HostSettleSeconds);
        while (!IsHostReady)
            yield return new WaitForEndOfFrame();
    }
}
