namespace OrvexEngine
{
    // Two whole numbers an inspector shows beside a field; the player never reads them.
    public sealed class InspectorIntPairAttribute : PropertyAttribute
    {
        public readonly int first;
        public readonly int second;

        public InspectorIntPairAttribute(int first, int second)
        {
            this.first = first;
            this.second = second;
        }
    }
}
