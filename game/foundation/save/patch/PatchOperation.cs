public enum PatchOperation
{
    Set = 0,
    Add = 1,
    Command = 2,
}
