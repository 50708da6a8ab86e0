// The kinds of the shared curves; flying track pieces use Flight.
public enum CurveKind
{
    Kind0 = 0,
    Kind1 = 1,
    Flight = 2,
    Kind3 = 3,
    Kind4 = 4,
    Kind5 = 5,
    Kind6 = 6,
    Kind7 = 7,
    Kind8 = 8,
}
