namespace OrvexEngine.Events
{
    public delegate void ListenerAction();
}
