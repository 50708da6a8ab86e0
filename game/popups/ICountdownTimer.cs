using System;

// The time left on the game's running countdown.
public interface ICountdownTimer
{
    TimeSpan Remaining { get; }
}
