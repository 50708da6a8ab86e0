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

public static class PlayerInput
{
    // The running platform values of the two handheld platforms.
    public const int IPhonePlatform = 8;
    public const int AndroidPlatform = 11;

    public static IPlayerInputSource Source = new EngineInputSource();

    sealed class EngineInputSource : IPlayerInputSource
    {
        public bool GetKeyDown(KeyCode key)
        {
            return Input.GetKeyDown(key);
        }

        public float GetAxis(string axis)
        {
            return Input.GetAxis(axis);
        }

        public int TouchCount
        {
            get { return Input.touchCount; }
        }

        public Vector2 FirstTouchPosition
        {
            get { return Input.GetTouch(0).position; }
        }

        public string InputString
        {
            get { return Input.inputString; }
        }

        public bool IsHandheld
        {
            get { return Application.platform == IPhonePlatform || Application.platform == AndroidPlatform; }
        }

        public float ScreenDpi
        {
            get { return Screen.dpi; }
        }
    }
}
