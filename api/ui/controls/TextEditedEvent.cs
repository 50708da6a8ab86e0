using System;
using OrvexEngine.Events;

namespace OrvexEngine.UI
{
    [Serializable]
    public class TextEditedEvent : ListenerEvent<string>
    {
    }
}
