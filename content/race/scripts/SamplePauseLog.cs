using OrvexEngine;

namespace Sample
{
    // Logs the game's pause menu showing, its resume countdown's ticks, the
    // sound options it changes and the text of a question asked over it, for
    // the tests; the menu itself is the prefab's data.
    public sealed class SamplePauseLog : MonoBehaviour
    {
        string asked;

        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " pause menu shown frame " + Time.frameCount);
            EventBus.AddListener(PauseMenuScreen.CountdownTickEvent, this, payload =>
                Debug.Log(SampleRaceScreens.Prefix + " resume countdown " + payload.Get<int>(0) + " frame " + Time.frameCount));
            EventBus.AddListener(OptionsRecord.OptionsChangedEvent, this, payload =>
                Debug.Log(SampleRaceScreens.Prefix + " pause options music " + SaveManager.Options.OptionA + " sound " +
                          SaveManager.Options.OptionB + " frame " + Time.frameCount));
        }

        public void LateUpdate()
        {
            MenuSubPanel question = FindObjectOfType(typeof(MenuSubPanel)) as MenuSubPanel;
            string text = question != null && question.messageText != null ? question.messageText.Key : null;
            if (text == asked)
                return;
            asked = text;
            if (text != null)
                Debug.Log(SampleRaceScreens.Prefix + " question asks \"" + text + "\" frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
