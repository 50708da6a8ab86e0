namespace OrvexEngine.EventSystems
{
    public interface ISelectHandler : IEventSystemHandler { void HandleSelect(BaseEventData data); }
}
