using OrvexEngine;

// How many achievements wait to be claimed; hidden at none.
public class AchievementBadge : BaseBehaviour
{
    public TextLabel countLabel;
    public GameObject badgeObject;
    public int count;

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(AchievementClaimView.ClaimedCountEvent, this, p => SetCount(count - 1));
    }

    public void SetCount(int n)
    {
        count = n;
        if (countLabel != null)
            countLabel.Text = PlayerNumbers.Whole(count);
        if (count <= 0)
            count = 0;
        if (badgeObject != null)
            badgeObject.SetActive(count > 0);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
