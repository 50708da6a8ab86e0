using System;
using OrvexEngine.Events;

namespace OrvexEngine.EventSystems
{
    [Serializable]
    public class RelayBinding
    {
        public RelayCallback callback = new RelayCallback();
        public UIEventKind kind = UIEventKind.PointerClick;
    }
}
