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
        }

        public void Show()
        {
            ++shown;
        }

        public void Appear()
        {
            ++appeared;
            gameObject.SetActive(true);
        }

        public Coroutine Hide()
        {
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

    public enum TestMenuCommand
    {
        None = 0,
        OpenShop = 7,
    }

    // Stands for the scene's menu controller: makes its services current,
    // runs them every frame and holds the command routines.
    public class TestMenuController : MonoBehaviour
    {
        public MenuControllerServices services;
        public bool dispatch = true;
        public readonly List<object> shopOpenedWith = new List<object>();

        void Awake()
        {
            services = new MenuControllerServices(this, typeof(TestMenuCommand));
            MenuControllerServices.Current = services;
        }

        void Update()
        {
            if (dispatch)
                services.Update(Time.deltaTime);
            else
                services.pressCooldown -= Time.deltaTime;
        }

        void OnDestroy()
        {
            if (MenuControllerServices.Current == services)
                MenuControllerServices.Current = null;
        }

        IEnumerator OpenShop(object argument)
        {
            shopOpenedWith.Add(argument);
            yield break;
        }
    }
}
