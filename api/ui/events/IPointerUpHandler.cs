namespace OrvexEngine.EventSystems
{
    public interface IPointerUpHandler : IEventSystemHandler { void HandlePointerUp(PointerEventData data); }
}
