// A manager that can owe a save.
public interface IOwedSave
{
    bool SavePending { get; set; }
}
