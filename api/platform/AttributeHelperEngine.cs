using System;
using System.Collections.Generic;

namespace OrvexEngine
{
    // Native code asks this helper about script attributes.
    internal class AttributeHelperEngine
    {
        // The class nearest to MonoBehaviour, among the type and its bases,
        // that declares OnePerGameObjectAttribute itself; null when none does.
        public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
        {
            var chain = new Stack<Type>();
            for (; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
                chain.Push(type);
            while (chain.Count > 0)
            {
                Type candidate = chain.Pop();
                if (candidate.GetCustomAttributes(typeof(OnePerGameObjectAttribute), false).Length != 0)
                    return candidate;
            }
            return null;
        }

        // The types named by RequiredComponentAttribute on the class and its
        // bases up to MonoBehaviour; null when there are none. A class right
        // under MonoBehaviour with a single attribute gets that attribute's
        // three slots as they are, empty ones included.
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> required = null;
            for (Type type = klass; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
            {
                object[] attributes = type.GetCustomAttributes(typeof(RequiredComponentAttribute), false);
                foreach (RequiredComponentAttribute attribute in attributes)
                {
                    if (required == null && attributes.Length == 1 && type.BaseType == typeof(MonoBehaviour))
                        return new Type[] { attribute.requiredType1, attribute.requiredType2, attribute.requiredType3 };
                    if (required == null)
                        required = new List<Type>();
                    foreach (Type named in new Type[] { attribute.requiredType1, attribute.requiredType2, attribute.requiredType3 })
                        if (named != null)
                            required.Add(named);
                }
            }
            return required != null ? required.ToArray() : null;
        }

        private static bool CheckIsEditorScript(Type klass)
        {
            for (Type type = klass; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
                if (type.GetCustomAttributes(typeof(EditorScriptAttribute), false).Length != 0)
                    return true;
            return false;
        }
    }
}
