using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    public abstract class BaseInvokableCall
    {
        protected BaseInvokableCall()
        {
        }

        protected BaseInvokableCall(object target, MethodInfo function)
        {
            if (target == null)
                throw new ArgumentNullException("target");
            if (function == null)
                throw new ArgumentNullException("function");
        }

        public abstract bool Find(object targetObj, MethodInfo method);

        public abstract void Invoke(object[] args);

        protected static void ThrowOnInvalidArg<T>(object arg)
        {
            if (arg != null && !(arg is T))
                throw new ArgumentException("Passed argument 'args[0]' is of the wrong type. Type:" + arg.GetType() +
                                            " Expected:" + typeof(T));
        }

        protected static bool AllowInvoke(Delegate @delegate)
        {
            if (@delegate.Method.IsStatic)
                return true;
            return !ReferenceEquals(@delegate.Target, null);
        }
    }
}
