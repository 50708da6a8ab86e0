using System.Collections.Generic;
using OrvexEngine;

// Every achievement as a slot, claimable first, then open, then claimed,
// laid out top to bottom.
public class AchievementListScreen : BaseBehaviour
{
    public const string SlotPrefabPath = "Screens/AchievementSlot";

    public GameObject content;
    public AchievementBadge badge;
    public ScrollArea scrollArea;
    public List<AchievementSlot> slots = new List<AchievementSlot>();
    public float lengthPadding;

    public override void Start()
    {
        base.Start();
        PlayerSaveData data = SaveManager.Data;
        bool autoClaim = AchievementManager.Exists && AchievementManager.Instance.AutoClaim;
        foreach (string id in data.completedAchievementIds.ToArray())
            CreateSlot(autoClaim ? AchievementSlotState.Claimed : AchievementSlotState.Claimable, id);
        foreach (SavedMissionRecord record in data.achievementRecords.ToArray())
            CreateSlot(AchievementSlotState.InProgress, record.Id);
        foreach (string id in data.claimedAchievementIds.ToArray())
            CreateSlot(AchievementSlotState.Claimed, id);
        Layout();
        EventBus.AddListener(AchievementProgressView.LayoutChangedEvent, this, p => Layout());
        if (badge != null)
            badge.SetCount(AchievementManager.PendingCount);
    }

    void CreateSlot(AchievementSlotState state, string id)
    {
        AchievementData a = AchievementManager.FindAchievement(id);
        if (a == null)
            return;
        var prefab = Resources.Load(SlotPrefabPath) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("AchievementListScreen: no slot prefab at " + SlotPrefabPath);
            return;
        }
        var made = (GameObject)Instantiate(prefab);
        if (content != null)
            made.transform.parent = content.transform;
        AchievementSlot slot = made.GetComponent<AchievementSlot>();
        if (slot == null)
        {
            Destroy(made);
            return;
        }
        slot.achievementId = a.Id;
        slot.SetState(state);
        slots.Add(slot);
    }

    public void Layout()
    {
        float y = 0f;
        foreach (AchievementSlot slot in slots)
        {
            if (slot == null)
                continue;
            slot.transform.localPosition = new Vector3(0f, y, 0f);
            y += slot.GetHeight();
        }
        if (scrollArea != null)
            scrollArea.ContentLength = Mathf.Abs(y) - lengthPadding;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
