public enum SequencePathMode
{
    Linear = 0,
    BSpline = 1,
    Cardinal = 2,
}
