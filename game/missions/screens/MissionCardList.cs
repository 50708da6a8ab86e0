using System.Collections.Generic;
using OrvexEngine;

// Binds its cards to the active missions sorted by their order; cards left
// over show the placeholder.
public class MissionCardList : BaseBehaviour
{
    public MissionCard[] cards = new MissionCard[0];

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(MissionEvents.MissionListChanged, this, p => Rebuild());
        EventBus.AddListener(MissionEvents.MissionCardsRefresh, this, p => Rebuild());
        Rebuild();
    }

    public void Rebuild()
    {
        if (!GeneralMissionManager.Exists)
        {
            Debug.LogWarning("MissionCardList: no mission manager");
            return;
        }
        var entries = new List<GeneralMissionManager.MissionProgress>();
        foreach (GeneralMissionManager.MissionProgress entry in GeneralMissionManager.Instance.GetActiveProgress())
            if (entry != null && entry.Mission != null)
                entries.Add(entry);
        // A stable sort: equal orders keep the manager's order.
        var sorted = new List<GeneralMissionManager.MissionProgress>();
        foreach (GeneralMissionManager.MissionProgress entry in entries)
        {
            int at = sorted.Count;
            while (at > 0 && sorted[at - 1].Mission.SortOrder > entry.Mission.SortOrder)
                --at;
            sorted.Insert(at, entry);
        }
        for (int i = 0; i < cards.Length; ++i)
        {
            if (cards[i] == null)
                continue;
            if (i < sorted.Count)
                cards[i].Setup(sorted[i]);
            else
                cards[i].ShowPlaceholder();
        }
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
