using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    // An event without arguments.
    [Serializable]
    public class ListenerEvent : ListenerEventBase
    {
        private readonly object[] m_InvokeArray = new object[0];

        public ListenerEvent()
        {
        }

        public void AddListener(ListenerAction call)
        {
            AddCall(new DelegateInvokableCall(call));
        }

        public void RemoveListener(ListenerAction call)
        {
            RemoveListener(call.Target, call.Method);
        }

        protected override MethodInfo FindMethod_Impl(string name, object targetObj)
        {
            return GetValidMethodInfo(targetObj, name, new Type[0]);
        }

        internal override BaseInvokableCall GetDelegate(object target, MethodInfo theFunction)
        {
            return new DelegateInvokableCall(target, theFunction);
        }

        public void Invoke()
        {
            Invoke(m_InvokeArray);
        }
    }
}
