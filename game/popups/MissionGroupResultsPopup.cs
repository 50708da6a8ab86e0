using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// After a race: the missions of one group revealed row by row, then a
// continue button that claims the completed ones and closes.
public class MissionGroupResultsPopup : MenuPanel
{
    const float RevealDelay = 2.0f;

    public MissionGroup group;
    public List<MissionResultRow> rows = new List<MissionResultRow>();
    public UIItem continueButton;
    public SequencePlayer continueReveal;
    bool continued;

    public override void SetArguments(EventPayload arguments)
    {
        if (continueButton != null)
            continueButton.onClick += clicked => OnContinue();
        group = Argument(arguments, 0) as MissionGroup;
        if (group != null)
        {
            for (int i = 0; i < rows.Count && i < group.Missions.Count; ++i)
                rows[i].Bind(group.Missions[i]);
        }
        else
        {
            Debug.LogError("MissionGroupResultsPopup: the first argument is no mission group");
        }
        StartCoroutine(RevealRows());
    }

    public IEnumerator RevealRows()
    {
        yield return new WaitForSeconds(RevealDelay);
        foreach (MissionResultRow row in rows)
            yield return row.StartReveal();
        foreach (MissionResultRow row in rows)
            row.CompleteReveal();
        if (continueReveal != null)
        {
            continueReveal.gameObject.SetActive(true);
            continueReveal.PlayByName(MissionResultRow.RevealSequenceName, true);
        }
    }

    // A second press (or a press after closing) claims nothing again.
    public void OnContinue()
    {
        if (continued)
            return;
        continued = true;
        foreach (MissionResultRow row in rows)
            row.ClaimReward();
        SaveManager.Data.unannouncedMissionIds.Clear();
        SaveManager.Save();
        Close(new EventPayload(new object[0]));
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
