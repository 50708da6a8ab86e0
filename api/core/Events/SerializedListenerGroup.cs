using System;
using System.Collections.Generic;

namespace OrvexEngine.Events
{
    [Serializable]
    public class SerializedListenerGroup
    {
        [SerializeField] private List<SerializedListener> m_Listeners = new List<SerializedListener>();

        public List<SerializedListener> listeners { get { return m_Listeners; } }

        public void Initialize(ListenerCallList calls, ListenerEventBase theEvent)
        {
            foreach (SerializedListener listener in m_Listeners)
            {
                if (listener == null || !listener.IsValid())
                    continue;
                BaseInvokableCall call = listener.GetRuntimeCall(theEvent);
                if (call != null)
                    calls.AddPersistentInvokableCall(call);
            }
        }
    }
}
