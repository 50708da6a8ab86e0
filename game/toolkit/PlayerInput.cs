using OrvexEngine;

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
