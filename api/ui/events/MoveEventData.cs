namespace OrvexEngine.EventSystems
{
    public class MoveEventData : BaseEventData
    {
        public MoveEventData(UIEventRouter router) : base(router)
        {
            vector = Vector2.zero;
            heading = MoveHeading.None;
        }

        public Vector2 vector { get; set; }
        public MoveHeading heading { get; set; }
    }
}
