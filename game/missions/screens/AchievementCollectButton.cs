using System.Collections;
using OrvexEngine;

// Switches its slot to claimed a moment after a tap.
public class AchievementCollectButton : BaseBehaviour
{
    public UIItem button;
    public AchievementSlot slot;

    public override void Start()
    {
        base.Start();
        // The wait runs on the slot: the claim hides the view this button is on.
        if (button != null && slot != null)
            button.onClick += clicked => slot.StartCoroutine(SwitchLater());
    }

    IEnumerator SwitchLater()
    {
        yield return new WaitForSeconds(0.25f);
        slot.SetState(AchievementSlotState.Claimed);
        Debug.Log("AchievementCollectButton: " + slot.achievementId + " claimed");
    }
}
