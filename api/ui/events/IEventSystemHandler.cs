namespace OrvexEngine.EventSystems
{
    // Marks a component as a receiver of UI events; each interface below is one event.
    public interface IEventSystemHandler
    {
    }
}
