using System.Collections.Generic;
using OrvexEngine;

// Binds its cards to the active missions sorted by their order; cards left
// over show the placeholder. Opened before any race entered the day's
// missions, it enters them. Its story path, when it has one, shows the
// points of the day's done missions against the steps of the catalogue's
// progress list, a node per step; a path whose first node is its marker
// gives that node a step of no points and the others the list's steps.
public class MissionCardList : BaseBehaviour
{
    public MissionCard[] cards = new MissionCard[0];
    public VisualStoryMissionProgress storyPath;
    // The marker then stands at the bar's start, not on the first step.
    public bool storyMarkerFirst;
    bool storyStepsNamed;

    public override void Awake()
    {
        base.Awake();
        if (GeneralMissionManager.Exists && GeneralMissionManager.Instance.EnterDaysMissionsIfNone())
            Debug.Log("MissionCardList: the day's missions entered as the list opened (" +
                      GeneralMissionManager.Instance.ActiveMissionIds.Count + ")");
    }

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
        ShowStoryPath(DayPoints(sorted));
    }

    // A done mission counts its reward's points, as its card counts it done.
    static int DayPoints(List<GeneralMissionManager.MissionProgress> entries)
    {
        int points = 0;
        foreach (GeneralMissionManager.MissionProgress entry in entries)
            if (entry.Mission.Reward != null && SaveManager.Data.finishedMissionIds.Contains(entry.Mission.Id))
                points += entry.Mission.Reward.ProgressPoints;
        return points;
    }

    // A path with more nodes than the list has steps, or whose last step
    // asks for no points (the marker's way along it would divide by it), is
    // named once and hidden.
    public void ShowStoryPath(int points)
    {
        if (storyPath == null)
            return;
        int nodes = storyPath.nodes.Length;
        int first = storyMarkerFirst ? 1 : 0;
        List<ContentDefinition> steps = ContentCatalog.Instance.GetKeyedDefinitions(GameCardServices.ProgressListKey);
        int stepNodes = nodes - first;
        int lastPoints = stepNodes > 0 && steps.Count >= stepNodes ? steps[stepNodes - 1].RequiredObjectivePoints : 0;
        if (lastPoints <= 0)
        {
            if (!storyStepsNamed)
                Debug.LogError("MissionCardList: the story path has " + nodes + " nodes and the catalogue's \"" +
                               GameCardServices.ProgressListKey + "\" list " + steps.Count + " steps, the last of " +
                               lastPoints + " points");
            storyStepsNamed = true;
            storyPath.gameObject.SetActive(false);
            return;
        }
        var values = new VisualStoryMissionProgress.NodeProgress[nodes];
        for (int i = 0; i < nodes; ++i)
            values[i] = new VisualStoryMissionProgress.NodeProgress(points, i < first ? 0 : steps[i - first].RequiredObjectivePoints);
        storyPath.SetProgress(values);
        Debug.Log("MissionCardList: the story path at " + points + " of " + lastPoints + " points of the day's missions");
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
