using System;

// Shows one choice card per item a track object offers; each card calls
// back with its item id.
public interface IChoiceCards
{
    void Show(TrackObject trackObject, Action<string> choose, Action<string> watchVideo, Action<string> buy);
}
