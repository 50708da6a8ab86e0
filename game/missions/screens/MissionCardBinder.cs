using OrvexEngine;

// Binds the mission of an id to its card when it starts; an id the mission
// manager does not know leaves the card empty and is logged once.
public class MissionCardBinder : BaseBehaviour
{
    public string missionId;
    public MissionCard card;

    public override void Start()
    {
        Bind();
    }

    public void Bind()
    {
        if (card == null)
            return;
        GeneralMissionManager manager = GeneralMissionManager.Exists ? GeneralMissionManager.Instance : null;
        GeneralMissionManager.MissionProgress entry = manager != null && !string.IsNullOrEmpty(missionId) ? manager.ProgressOf(missionId) : null;
        if (entry == null)
            Debug.LogError("MissionCardBinder: no mission " + missionId);
        card.Bind(entry);
    }
}
