using OrvexEngine;

// The menu's daily bonus button draws the eye only while a bonus waits: its
// due face while today's is not taken, its plain face once it is, and the
// due face again when the next day comes while the menu stays open.
public class DailyBonusButtonFace : BaseBehaviour
{
    public GameObject dueFace;
    public GameObject takenFace;
    bool drawn;
    bool drawnDue;

    public void Update()
    {
        if (SaveManager.Data != null)
            Show(DailyBonusPanel.IsDue(GameClock.Now()));
    }

    public void Show(bool due)
    {
        if (drawn && due == drawnDue)
            return;
        drawn = true;
        drawnDue = due;
        if (dueFace != null)
            dueFace.SetActive(due);
        if (takenFace != null)
            takenFace.SetActive(!due);
    }
}
