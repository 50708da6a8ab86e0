namespace OrvexEngine.EventSystems
{
    public interface IDropHandler : IEventSystemHandler { void HandleDrop(PointerEventData data); }
}
