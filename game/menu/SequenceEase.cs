public enum SequenceEase
{
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    EaseOutIn = 4,
    PingPong = 5,
}
