namespace OrvexEngine
{
    // A text an inspector shows beside a field; the player never reads it.
    public sealed class InspectorTextAttribute : PropertyAttribute
    {
        public readonly string text;

        public InspectorTextAttribute(string text)
        {
            this.text = text;
        }
    }
}
