namespace OrvexEngine.EventSystems
{
    public interface ICancelHandler : IEventSystemHandler { void HandleCancel(BaseEventData data); }
}
