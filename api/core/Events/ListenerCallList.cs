using System.Collections.Generic;
using System.Reflection;

namespace OrvexEngine.Events
{
    // Saved listeners' calls first, then the runtime ones, each in the order added.
    public class ListenerCallList
    {
        private readonly List<BaseInvokableCall> m_PersistentCalls = new List<BaseInvokableCall>();
        private readonly List<BaseInvokableCall> m_RuntimeCalls = new List<BaseInvokableCall>();
        private readonly List<BaseInvokableCall> m_ExecutingCalls = new List<BaseInvokableCall>();

        public void AddPersistentInvokableCall(BaseInvokableCall call)
        {
            m_PersistentCalls.Add(call);
        }

        public void AddListener(BaseInvokableCall call)
        {
            m_RuntimeCalls.Add(call);
        }

        public void RemoveListener(object targetObj, MethodInfo method)
        {
            List<BaseInvokableCall> found = new List<BaseInvokableCall>();
            foreach (BaseInvokableCall call in m_RuntimeCalls)
            {
                if (call.Find(targetObj, method))
                    found.Add(call);
            }
            m_RuntimeCalls.RemoveAll(found.Contains);
        }

        public void ClearPersistent()
        {
            m_PersistentCalls.Clear();
        }

        public void Invoke(object[] parameters)
        {
            m_ExecutingCalls.AddRange(m_PersistentCalls);
            m_ExecutingCalls.AddRange(m_RuntimeCalls);
            for (int i = 0; i < m_ExecutingCalls.Count; i++)
                m_ExecutingCalls[i].Invoke(parameters);
            m_ExecutingCalls.Clear();
        }
    }
}
