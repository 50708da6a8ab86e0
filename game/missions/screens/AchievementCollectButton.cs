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
        if (button != null)
            button.onClick += clicked => StartCoroutine(SwitchLater());
    }

    IEnumerator SwitchLater()
    {
        yield return new WaitForSeconds(0.25f);
        if (slot != null)
            slot.SetState(AchievementSlotState.Claimed);
    }
}
