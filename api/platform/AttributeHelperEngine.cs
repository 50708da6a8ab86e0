using System;

namespace OrvexEngine
{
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
