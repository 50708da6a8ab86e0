namespace OrvexEngine.EventSystems
{
    public interface IScrollHandler : IEventSystemHandler { void HandleScroll(PointerEventData data); }
}
