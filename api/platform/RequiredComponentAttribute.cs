using System;

namespace OrvexEngine
{
    // Names a component type that a script component needs on its game
    // object; the engine adds it when the script is added.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
    public sealed class RequiredComponentAttribute : Attribute
    {
        public Type requiredType1;
        public Type requiredType2;
        public Type requiredType3;

        public RequiredComponentAttribute(Type requiredComponent)
        {
            requiredType1 = requiredComponent;
        }
    }
}
