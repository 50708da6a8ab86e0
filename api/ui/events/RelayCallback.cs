using System;
using OrvexEngine.Events;

namespace OrvexEngine.EventSystems
{
    [Serializable]
    public class RelayCallback : ListenerEvent<BaseEventData>
    {
    }
}
