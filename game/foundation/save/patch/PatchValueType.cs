public enum PatchValueType
{
    Int = 0,
    Float = 1,
    String = 2,
}
