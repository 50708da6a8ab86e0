using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    // An event with one argument; scripts derive a non-generic class to keep it in a field.
    [Serializable]
    public abstract class ListenerEvent<T0> : ListenerEventBase
    {
        private readonly object[] m_InvokeArray = new object[1];

        protected ListenerEvent()
        {
        }

        public void AddListener(ListenerAction<T0> call)
        {
            AddCall(new DelegateInvokableCall<T0>(call));
        }

        public void RemoveListener(ListenerAction<T0> call)
        {
            RemoveListener(call.Target, call.Method);
        }

        protected override MethodInfo FindMethod_Impl(string name, object targetObj)
        {
            return GetValidMethodInfo(targetObj, name, new Type[] { typeof(T0) });
        }

        internal override BaseInvokableCall GetDelegate(object target, MethodInfo theFunction)
        {
            return new DelegateInvokableCall<T0>(target, theFunction);
        }

        public void Invoke(T0 arg0)
        {
            m_InvokeArray[0] = arg0;
            Invoke(m_InvokeArray);
        }
    }
}
