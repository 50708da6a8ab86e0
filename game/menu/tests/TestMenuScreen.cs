using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Stands for a menu screen: records what the menu parts ask of it.
    public class TestMenuScreen : MonoBehaviour, IMenuScreen
    {
        public readonly List<int> commands = new List<int>();
        public readonly List<object> arguments = new List<object>();
        public readonly List<float> commandTimes = new List<float>();
        public int shown;
        public int appeared;
        public int restored;
        public float hideSeconds;
        // A screen whose outro breaks.
        public bool hideThrows;
        // In a scene: this command shows that screen through the presenter,
        // and with a log prefix every command and show is logged.
        public int showCommand;
        public string showScreen = string.Empty;
        public string logPrefix = string.Empty;

        public ItemCarousel Carousel { get; set; }

        public bool IsActive
        {
            get { return gameObject.activeInHierarchy; }
        }

        public void SendCommand(int command, object argument)
        {
            commands.Add(command);
            arguments.Add(argument);
            commandTimes.Add(Time.time);
            if (logPrefix.Length > 0)
            {
                var list = argument as System.Collections.IEnumerable;
                var parts = new List<string>();
                if (list != null && !(argument is string))
                    foreach (object part in list)
                        parts.Add(part != null ? part.ToString() : "null");
                Debug.Log(logPrefix + " command " + command + " " + string.Join(",", parts.ToArray()));
            }
            if (command == showCommand && showCommand != 0 && ModelPresenter.Instance != null)
                ModelPresenter.Instance.ShowModel(showScreen, false, false);
        }

        public void Show()
        {
            ++shown;
            if (logPrefix.Length > 0)
                Debug.Log(logPrefix + " shown " + name);
        }

        public void Appear()
        {
            ++appeared;
            gameObject.SetActive(true);
        }

        public Coroutine Hide()
        {
            if (hideThrows)
                throw new System.InvalidOperationException("the outro of " + name + " broke");
            // As the real screens do, on a host that outlives the screen.
            return IsActive ? PersistentCoroutineHost.Get().StartCoroutine(DeactivateAfter(hideSeconds)) : null;
        }

        IEnumerator DeactivateAfter(float seconds)
        {
            yield return new WaitForSeconds(seconds);
            if (this != null)
                gameObject.SetActive(false);
        }

        public void RestoreInputGate()
        {
            ++restored;
        }
    }
}
