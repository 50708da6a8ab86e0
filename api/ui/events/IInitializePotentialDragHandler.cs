namespace OrvexEngine.EventSystems
{
    public interface IInitializePotentialDragHandler : IEventSystemHandler { void HandleInitializePotentialDrag(PointerEventData data); }
}
