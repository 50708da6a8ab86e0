namespace OrvexEngine
{
    // An attribute that carries one float.
    public class FloatAttribute : PropertyAttribute
    {
        public readonly float value;

        public FloatAttribute(float value)
        {
            this.value = value;
        }
    }
}
