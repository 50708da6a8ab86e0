// One change of a save patch: a saved value to set or add to, or a command.
public sealed class SavePatchChange
{
    public string Key;
    public string Value;
    public string Command;
    public string Argument;
    public PatchOperation Operation;
    public PatchValueType ValueType;
}
