namespace OrvexEngine.EventSystems
{
    public interface IUpdateSelectedHandler : IEventSystemHandler { void HandleUpdateSelected(BaseEventData data); }
}
