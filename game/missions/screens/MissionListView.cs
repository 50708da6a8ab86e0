using System.Collections.Generic;
using OrvexEngine;

// Binds its rows to the active missions in the manager's order; a row
// without a mission is hidden.
public class MissionListView : BaseBehaviour
{
    public MissionRow[] rows = new MissionRow[0];

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(MissionEvents.MissionProgress, this, p => Rebuild());
        EventBus.AddListener(MissionEvents.MissionListChanged, this, p => Rebuild());
        Rebuild();
    }

    public void Rebuild()
    {
        if (!GeneralMissionManager.Exists)
        {
            Debug.LogWarning("MissionListView: no mission manager");
            return;
        }
        List<GeneralMissionManager.MissionProgress> entries = GeneralMissionManager.Instance.GetActiveProgress();
        // Fewer missions than rows is a save before its first race; more
        // would leave missions out.
        if (entries.Count > rows.Length)
            Debug.LogWarning("MissionListView: " + entries.Count + " missions for " + rows.Length + " rows");
        for (int i = 0; i < rows.Length; ++i)
        {
            if (rows[i] == null)
                continue;
            bool bound = i < entries.Count && entries[i] != null && entries[i].Mission != null;
            rows[i].gameObject.SetActive(bound);
            if (bound)
                rows[i].Setup(entries[i]);
        }
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
