namespace OrvexEngine.EventSystems
{
    public interface IBeginDragHandler : IEventSystemHandler { void HandleBeginDrag(PointerEventData data); }
}
