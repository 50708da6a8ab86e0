using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    // A call with one argument.
    public class DelegateInvokableCall<T0> : BaseInvokableCall
    {
        protected ListenerAction<T0> Delegate;

        public DelegateInvokableCall(object target, MethodInfo theFunction) : base(target, theFunction)
        {
            Delegate = (ListenerAction<T0>)System.Delegate.Combine(
                Delegate,
                System.Delegate.CreateDelegate(typeof(ListenerAction<T0>), target, theFunction) as ListenerAction<T0>);
        }

        public DelegateInvokableCall(ListenerAction<T0> action)
        {
            Delegate += action;
        }

        public override void Invoke(object[] args)
        {
            if (args.Length != 1)
                throw new ArgumentException("Passed argument 'args' is invalid size. Expected size is 1");
            ThrowOnInvalidArg<T0>(args[0]);
            if (AllowInvoke(Delegate))
                Delegate((T0)args[0]);
        }

        public override bool Find(object targetObj, MethodInfo method)
        {
            return ReferenceEquals(Delegate.Target, targetObj) && Delegate.Method == method;
        }
    }
}
