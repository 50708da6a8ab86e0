namespace OrvexEngine.EventSystems
{
    public interface IPointerExitHandler : IEventSystemHandler { void HandlePointerExit(PointerEventData data); }
}
