using OrvexEngine.EventSystems;
using OrvexEngine.Sprites;

namespace OrvexEngine.UI
{
    [System.Serializable]
    public class StateTriggerNames
    {
        public string normal = "Normal";
        public string highlighted = "Highlighted";
        public string pressed = "Pressed";
        public string disabled = "Disabled";
    }
}
