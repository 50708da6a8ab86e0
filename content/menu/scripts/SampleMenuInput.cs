using OrvexEngine;

namespace Sample
{
    // The menu level's touch dispatch: the menu controller's services with
    // one channel on the main camera's default layer, updated every frame.
    public sealed class SampleMenuInput : MonoBehaviour
    {
        public enum Command
        {
            None,
        }

        public string channelLayer = "Default";
        MenuControllerServices services;

        public void Awake()
        {
            services = new MenuControllerServices(this, typeof(Command));
            MenuControllerServices.Current = services;
            TouchQuery.TouchEnabled = true;
        }

        public void Start()
        {
            services.RegisterChannel(Camera.main, channelLayer, true);
        }

        public void Update()
        {
            services.Update(Time.deltaTime);
        }

        public void OnDestroy()
        {
            if (MenuControllerServices.Current == services)
                MenuControllerServices.Current = null;
        }
    }
}
