using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The value a parameter takes when the caller leaves it out.
    [AttributeUsage(AttributeTargets.Parameter | AttributeTargets.GenericParameter)]
    public class DefaultValueAttribute : Attribute
    {
        private object DefaultValue;

        public DefaultValueAttribute(string value)
        {
            DefaultValue = value;
        }

        public object Value
        {
            get { return DefaultValue; }
        }

        public override bool Equals(object obj)
        {
            var other = obj as DefaultValueAttribute;
            if (other == null)
                return false;
            if (DefaultValue == null)
                return other.Value == null;
            return DefaultValue.Equals(other.Value);
        }

        public override int GetHashCode()
        {
            // The attribute's own hash walks its fields and fails on a null value: identity instead.
            return DefaultValue == null ? RuntimeHelpers.GetHashCode(this) : DefaultValue.GetHashCode();
        }
    }
}
