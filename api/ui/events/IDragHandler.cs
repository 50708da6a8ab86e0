namespace OrvexEngine.EventSystems
{
    public interface IDragHandler : IEventSystemHandler { void HandleDrag(PointerEventData data); }
}
