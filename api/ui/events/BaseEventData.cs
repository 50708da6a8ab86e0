namespace OrvexEngine.EventSystems
{
    // What every event hands its handlers: the router it came from and whether a handler used it.
    public class BaseEventData
    {
        private readonly UIEventRouter m_Router;
        private bool m_Consumed;

        public BaseEventData(UIEventRouter router)
        {
            m_Router = router;
        }

        public UIEventRouter router { get { return m_Router; } }
        public void ResetConsumed() { m_Consumed = false; }
        public void Consume() { m_Consumed = true; }
        public bool IsConsumed() { return m_Consumed; }

        // The router passes this record on to the deselect and select handlers.
        public void SetSelectedObject(GameObject target)
        {
            m_Router.Select(target, this);
        }
    }
}
