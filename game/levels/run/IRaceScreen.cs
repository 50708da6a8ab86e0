using System;

// The race screen as the level loader asks it: play its intro, then follow
// the race; each calls back when done.
public interface IRaceScreen
{
    void PlayIntro(object startArgument, Action done);
    void Follow(object startArgument, float delay, Action done);
}
