using System;

namespace OrvexEngine
{
    [AttributeUsage(AttributeTargets.Field, Inherited = true, AllowMultiple = false)]
    public sealed class SerializeField : Attribute
    {
    }

    [AttributeUsage(AttributeTargets.Field, Inherited = true, AllowMultiple = false)]
    public sealed class HideInInspector : Attribute
    {
    }

    [Obsolete("Use SerializeField on the private variables that you want to be serialized instead")]
    public sealed class SerializePrivateVariables : Attribute
    {
    }

    // Serialization callbacks of a script object, called by native code.
    public interface ISerializationCallbackReceiver
    {
        void OnBeforeSerialize();
        void OnAfterDeserialize();
    }

    // Native code asks this helper about script attributes.
    internal class AttributeHelperEngine
    {
        public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
        {
            return null;
        }

        public static Type[] GetRequiredComponents(Type klass)
        {
            return null;
        }

        private static bool CheckIsEditorScript(Type klass)
        {
            return false;
        }
    }
}

namespace OrvexEngine.Serialization
{
    [AttributeUsage(AttributeTargets.Field, AllowMultiple = true, Inherited = false)]
    public class FormerlySerializedAsAttribute : Attribute
    {
        private string m_oldName;

        public FormerlySerializedAsAttribute(string oldName)
        {
            m_oldName = oldName;
        }

        public string oldName
        {
            get { return m_oldName; }
        }
    }
}
