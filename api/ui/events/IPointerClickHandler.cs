namespace OrvexEngine.EventSystems
{
    public interface IPointerClickHandler : IEventSystemHandler { void HandlePointerClick(PointerEventData data); }
}
