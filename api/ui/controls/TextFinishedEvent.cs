using System;
using OrvexEngine.Events;

namespace OrvexEngine.UI
{
    [Serializable]
    public class TextFinishedEvent : ListenerEvent<string>
    {
    }
}
