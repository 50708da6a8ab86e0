// The game object that takes the remote events a transport receives: the
// event's name (not its code) and its decoded values.
public interface IRemoteEventReceiver
{
    void Receive(string eventName, object[] values);
}
