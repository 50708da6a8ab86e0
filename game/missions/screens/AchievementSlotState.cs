public enum AchievementSlotState
{
    InProgress = 0,
    Claimable = 1,
    Claimed = 2,
}
