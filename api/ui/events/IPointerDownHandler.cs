namespace OrvexEngine.EventSystems
{
    public interface IPointerDownHandler : IEventSystemHandler { void HandlePointerDown(PointerEventData data); }
}
