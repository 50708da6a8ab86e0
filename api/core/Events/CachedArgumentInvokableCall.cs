using System.Reflection;

namespace OrvexEngine.Events
{
    // A call whose one argument was fixed when it was made (a saved listener's stored argument).
    public class CachedArgumentInvokableCall<T> : DelegateInvokableCall<T>
    {
        private readonly object[] m_Arg1 = new object[1];

        public CachedArgumentInvokableCall(Object target, MethodInfo theFunction, T argument)
            : base(target, theFunction)
        {
            m_Arg1[0] = argument;
        }

        public override void Invoke(object[] args)
        {
            base.Invoke(m_Arg1);
        }
    }
}
