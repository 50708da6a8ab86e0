using System;
using System.Reflection;

namespace OrvexEngine.Events
{
    // An event object that scripts and UI controls keep as a serialized field:
    // it calls the listeners saved with the data, then those added at run time.
    [Serializable]
    public abstract class ListenerEventBase : ISerializationCallbackReceiver
    {
        [NonSerialized] private ListenerCallList m_Calls;
        [SerializeField] private SerializedListenerGroup m_PersistentCalls;
        [SerializeField] private string m_TypeName;
        [NonSerialized] private bool m_CallsDirty = true;

        protected ListenerEventBase()
        {
            m_Calls = new ListenerCallList();
            m_PersistentCalls = new SerializedListenerGroup();
            m_TypeName = GetType().AssemblyQualifiedName;
        }

        public SerializedListenerGroup persistentListeners { get { return m_PersistentCalls; } }

        void ISerializationCallbackReceiver.OnBeforeSerialize()
        {
        }

        void ISerializationCallbackReceiver.OnAfterDeserialize()
        {
            DirtyPersistentCalls();
            m_TypeName = GetType().AssemblyQualifiedName;
        }

        protected abstract MethodInfo FindMethod_Impl(string name, object targetObj);

        internal abstract BaseInvokableCall GetDelegate(object target, MethodInfo theFunction);

        internal MethodInfo FindMethod(SerializedListener listener)
        {
            Type argumentType = SerializedListener.ResolveArgumentType(listener.arguments);
            if (argumentType == null)
                return null;
            return FindMethod(listener.methodName, listener.target, listener.mode, argumentType);
        }

        internal MethodInfo FindMethod(string name, object listener, ListenerArgumentMode mode, Type argumentType)
        {
            switch (mode)
            {
                case ListenerArgumentMode.EventDefined:
                    return FindMethod_Impl(name, listener);
                case ListenerArgumentMode.Void:
                    return GetValidMethodInfo(listener, name, new Type[0]);
                case ListenerArgumentMode.Object:
                    return GetValidMethodInfo(listener, name, new Type[] { argumentType ?? typeof(Object) });
                case ListenerArgumentMode.Int:
                    return GetValidMethodInfo(listener, name, new Type[] { typeof(int) });
                case ListenerArgumentMode.Float:
                    return GetValidMethodInfo(listener, name, new Type[] { typeof(float) });
                case ListenerArgumentMode.String:
                    return GetValidMethodInfo(listener, name, new Type[] { typeof(string) });
                case ListenerArgumentMode.Bool:
                    return GetValidMethodInfo(listener, name, new Type[] { typeof(bool) });
                default:
                    return null;
            }
        }

        public void DirtyPersistentCalls()
        {
            m_Calls.ClearPersistent();
            m_CallsDirty = true;
        }

        private void RebuildPersistentCallsIfNeeded()
        {
            if (!m_CallsDirty)
                return;
            m_PersistentCalls.Initialize(m_Calls, this);
            m_CallsDirty = false;
        }

        internal void AddCall(BaseInvokableCall call)
        {
            m_Calls.AddListener(call);
        }

        protected void RemoveListener(object targetObj, MethodInfo method)
        {
            m_Calls.RemoveListener(targetObj, method);
        }

        protected void Invoke(object[] parameters)
        {
            RebuildPersistentCallsIfNeeded();
            m_Calls.Invoke(parameters);
        }

        public override string ToString()
        {
            return base.ToString() + " " + GetType().FullName;
        }

        // An instance method (public or not) of the target's class or a base class below
        // System.Object with exactly these parameter types, primitive where they are primitive.
        public static MethodInfo GetValidMethodInfo(object obj, string functionName, Type[] argumentTypes)
        {
            if (obj == null)
                return null;
            const BindingFlags flags = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;
            for (Type type = obj.GetType(); type != null && type != typeof(object); type = type.BaseType)
            {
                MethodInfo method = type.GetMethod(functionName, flags, null, argumentTypes, null);
                if (method == null)
                    continue;
                ParameterInfo[] parameters = method.GetParameters();
                bool agree = true;
                for (int i = 0; i < parameters.Length; i++)
                {
                    if (argumentTypes[i].IsPrimitive != parameters[i].ParameterType.IsPrimitive)
                    {
                        agree = false;
                        break;
                    }
                }
                if (agree)
                    return method;
            }
            return null;
        }
    }
}
