namespace OrvexEngine.EventSystems
{
    public interface IMoveHandler : IEventSystemHandler { void HandleMove(MoveEventData data); }
}
