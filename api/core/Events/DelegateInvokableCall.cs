using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    // A call without arguments.
    public class DelegateInvokableCall : BaseInvokableCall
    {
        private ListenerAction Delegate;

        public DelegateInvokableCall(object target, MethodInfo theFunction) : base(target, theFunction)
        {
            Delegate = (ListenerAction)System.Delegate.Combine(
                Delegate, System.Delegate.CreateDelegate(typeof(ListenerAction), target, theFunction) as ListenerAction);
        }

        public DelegateInvokableCall(ListenerAction action)
        {
            Delegate += action;
        }

        public override void Invoke(object[] args)
        {
            if (AllowInvoke(Delegate))
                Delegate();
        }

        public override bool Find(object targetObj, MethodInfo method)
        {
            return ReferenceEquals(Delegate.Target, targetObj) && Delegate.Method == method;
        }
    }
}
