namespace OrvexEngine
{
    // Who sent an RPC or a state update, when (seconds of the sender's clock) and for which view.
    public struct NetworkMessageInfo
    {
        internal double m_TimeStamp;
        internal NetworkPlayer m_Sender;
        internal NetworkViewID m_ViewID;

        public double timestamp { get { return m_TimeStamp; } }
        public NetworkPlayer sender { get { return m_Sender; } }
        public NetworkViewID networkViewID { get { return m_ViewID; } }
    }
}
