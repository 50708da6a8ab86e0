// One counted condition of an objective; sub-kind -1 matches any sub-kind.
public sealed class ObjectiveCondition
{
    public int kind;
    public int subKind;
    public int count;
    public int target;

    public ObjectiveCondition(int kind, int subKind, int target)
    {
        this.kind = kind;
        this.subKind = subKind;
        this.target = target;
    }

    public void Record(int kind, int subKind)
    {
        if (kind == this.kind && (this.subKind == -1 || this.subKind == subKind))
            count += 1;
    }

    public bool IsMet()
    {
        return count >= target;
    }

    public void Reset()
    {
        count = 0;
    }
}
