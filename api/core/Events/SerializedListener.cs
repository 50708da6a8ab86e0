using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    // A listener saved with the scene or prefab: a target, a method name and
    // the argument to call it with, turned into a call when first needed.
    [Serializable]
    public class SerializedListener
    {
        [SerializeField] private Object m_Target;
        [SerializeField] private string m_MethodName;
        [SerializeField] private SerializedListenerArguments m_Arguments = new SerializedListenerArguments();
        [SerializeField] private ListenerArgumentMode m_Mode;
        [SerializeField] private ListenerCallState m_CallState = ListenerCallState.RuntimeOnly;

        public Object target { get { return m_Target; } set { m_Target = value; } }
        public string methodName { get { return m_MethodName; } set { m_MethodName = value; } }
        public SerializedListenerArguments arguments { get { return m_Arguments; } set { m_Arguments = value; } }
        public ListenerArgumentMode mode { get { return m_Mode; } set { m_Mode = value; } }
        public ListenerCallState callState { get { return m_CallState; } set { m_CallState = value; } }

        public bool IsValid()
        {
            return target != null && !string.IsNullOrEmpty(methodName);
        }

        public BaseInvokableCall GetRuntimeCall(ListenerEventBase theEvent)
        {
            if (m_CallState == ListenerCallState.Off || theEvent == null)
                return null;
            MethodInfo method = theEvent.FindMethod(this);
            if (method == null)
            {
                Debug.LogError("The listener method '" + m_MethodName + "' (argument mode " + m_Mode +
                               ") was not found on " + m_Target.GetType().FullName + "; the listener is skipped.",
                               m_Target);
                return null;
            }
            switch (m_Mode)
            {
                case ListenerArgumentMode.EventDefined:
                    return theEvent.GetDelegate(m_Target, method);
                case ListenerArgumentMode.Void:
                    return new DelegateInvokableCall(m_Target, method);
                case ListenerArgumentMode.Object:
                    return GetObjectCall(m_Target, method, m_Arguments);
                case ListenerArgumentMode.Int:
                    return new CachedArgumentInvokableCall<int>(m_Target, method, m_Arguments.intArgument);
                case ListenerArgumentMode.Float:
                    return new CachedArgumentInvokableCall<float>(m_Target, method, m_Arguments.floatArgument);
                case ListenerArgumentMode.String:
                    return new CachedArgumentInvokableCall<string>(m_Target, method, m_Arguments.stringArgument);
                case ListenerArgumentMode.Bool:
                    return new CachedArgumentInvokableCall<bool>(m_Target, method, m_Arguments.boolArgument);
                default:
                    return null;
            }
        }

        // The argument type named by the stored arguments: the engine object type when none is named,
        // null when the named type does not exist.
        internal static Type ResolveArgumentType(SerializedListenerArguments arguments)
        {
            string name = arguments != null ? arguments.objectArgumentAssemblyTypeName : null;
            if (string.IsNullOrEmpty(name))
                return typeof(Object);
            return Type.GetType(name, false);
        }

        public static BaseInvokableCall GetObjectCall(Object target, MethodInfo method,
                                                      SerializedListenerArguments arguments)
        {
            Type argumentType = ResolveArgumentType(arguments) ?? typeof(Object);
            Type callType = typeof(CachedArgumentInvokableCall<>).MakeGenericType(argumentType);
            ConstructorInfo constructor =
                callType.GetConstructor(new Type[] { typeof(Object), typeof(MethodInfo), argumentType });
            if (constructor == null)
                return null;
            Object argument = arguments.objectArgument;
            if (argument != null && !argumentType.IsAssignableFrom(argument.GetType()))
                argument = null;
            return constructor.Invoke(new object[] { target, method, argument }) as BaseInvokableCall;
        }
    }
}
