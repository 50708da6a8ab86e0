using System;

namespace OrvexEngine.Events
{
    // The stored argument of a saved listener, one slot per argument mode.
    [Serializable]
    public class SerializedListenerArguments
    {
        [SerializeField] private Object m_ObjectArgument;
        [SerializeField] private string m_ObjectArgumentAssemblyTypeName;
        [SerializeField] private int m_IntArgument;
        [SerializeField] private float m_FloatArgument;
        [SerializeField] private string m_StringArgument;
        [SerializeField] private bool m_BoolArgument;

        public Object objectArgument { get { return m_ObjectArgument; } set { m_ObjectArgument = value; } }
        public string objectArgumentAssemblyTypeName
        {
            get { return m_ObjectArgumentAssemblyTypeName; }
            set { m_ObjectArgumentAssemblyTypeName = value; }
        }
        public int intArgument { get { return m_IntArgument; } set { m_IntArgument = value; } }
        public float floatArgument { get { return m_FloatArgument; } set { m_FloatArgument = value; } }
        public string stringArgument { get { return m_StringArgument; } set { m_StringArgument = value; } }
        public bool boolArgument { get { return m_BoolArgument; } set { m_BoolArgument = value; } }
    }
}
