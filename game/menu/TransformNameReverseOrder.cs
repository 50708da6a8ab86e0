using OrvexEngine;

public class TransformNameReverseOrder : TransformNameOrder
{
    public override int Compare(Transform a, Transform b)
    {
        return -base.Compare(a, b);
    }
}
