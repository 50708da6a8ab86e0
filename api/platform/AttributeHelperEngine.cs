using System;
using System.Collections.Generic;

namespace OrvexEngine
{
    // Native code asks this helper about script attributes.
    internal class AttributeHelperEngine
    {
        public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
        {
            return null;
        }

        // The types named by RequiredComponentAttribute on the class and its
        // bases up to MonoBehaviour; null when there are none.
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> required = null;
            for (Type type = klass; type != null && type != typeof(MonoBehaviour); type = type.BaseType)
            {
                object[] attributes = type.GetCustomAttributes(typeof(RequiredComponentAttribute), false);
                foreach (RequiredComponentAttribute attribute in attributes)
                {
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
            return false;
        }
    }
}
