namespace OrvexEngine.UI
{
    public enum EditOutcome
    {
        StayOpen = 0,
        CloseEdit = 1,
    }
}
