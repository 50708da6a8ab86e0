namespace OrvexEngine.EventSystems
{
    public interface IPointerEnterHandler : IEventSystemHandler { void HandlePointerEnter(PointerEventData data); }
}
