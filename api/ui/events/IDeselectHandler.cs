namespace OrvexEngine.EventSystems
{
    public interface IDeselectHandler : IEventSystemHandler { void HandleDeselect(BaseEventData data); }
}
