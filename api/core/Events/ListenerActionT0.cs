namespace OrvexEngine.Events
{
    public delegate void ListenerAction<T0>(T0 arg0);
}
