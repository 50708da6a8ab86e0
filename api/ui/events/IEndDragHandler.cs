namespace OrvexEngine.EventSystems
{
    public interface IEndDragHandler : IEventSystemHandler { void HandleEndDrag(PointerEventData data); }
}
