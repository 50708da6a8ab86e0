namespace OrvexEngine.EventSystems
{
    public interface ISubmitHandler : IEventSystemHandler { void HandleSubmit(BaseEventData data); }
}
