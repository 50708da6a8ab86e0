using OrvexEngine;

// The game's hints by id. Each is shown once per save: showing it hands it
// to the hint presenter, records it in the save and announces it.
public class HintManager : SingletonBehaviour<HintManager>
{
    // [string hint id]
    public const string HintShownEvent = "HintShown";

    // The templates the hints come from; the progress tracker's by default.
    public static System.Func<string, MissionTemplate> FindTemplate = id =>
        SingletonBehaviour<PlayerProgressTracker>.Exists ? SingletonBehaviour<PlayerProgressTracker>.Instance.FindMissionTemplate(id) : null;

    public HintRecord FindHint(string id)
    {
        if (string.IsNullOrEmpty(id))
            return null;
        MissionTemplate template = FindTemplate(id);
        if (template == null)
        {
            Debug.LogError("HintManager: no mission template for the hint " + id);
            return null;
        }
        return new HintRecord { id = id, template = template };
    }

    public bool WasShown(string id)
    {
        PlayerSaveData data = SaveManager.Data;
        return data != null && data.shownHintIds.Contains(id);
    }

    public void ShowHint(HintRecord hint)
    {
        if (hint == null || WasShown(hint.id))
            return;
        Debug.Log("HintManager: hint " + hint.id + " shown");
        EventBus.Broadcast(MissionEvents.ShowMissionHint, hint.id);
        PlayerSaveData data = SaveManager.Data;
        if (data != null)
            data.shownHintIds.Add(hint.id);
        EventBus.Broadcast(HintShownEvent, hint.id);
    }
}
