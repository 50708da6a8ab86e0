using OrvexEngine;

// Where the game reads keys, axes and touches (steering, toolkit items): the
// engine's input unless another source is put in (a recorded session, a test).
public interface IPlayerInputSource
{
    bool GetKeyDown(KeyCode key);
    float GetAxis(string axis);
    int TouchCount { get; }
    // Screen position of touch 0 in pixels.
    Vector2 FirstTouchPosition { get; }
    // The text typed since the last frame.
    string InputString { get; }
    bool IsHandheld { get; }
    float ScreenDpi { get; }
}
