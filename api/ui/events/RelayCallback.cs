using System;
using System.Collections.Generic;
using OrvexEngine.Events;

namespace OrvexEngine.EventSystems
{
    [Serializable]
    public class RelayCallback : ListenerEvent<BaseEventData>
    {
    }
}
