using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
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
        // In a scene: the layer the main camera's channel casts on.
        public string channelLayer = string.Empty;
        public readonly List<object> shopOpenedWith = new List<object>();

        void Awake()
        {
            services = new MenuControllerServices(this, typeof(TestMenuCommand));
            MenuControllerServices.Current = services;
        }

        void Start()
        {
            if (channelLayer.Length > 0)
                services.RegisterChannel(Camera.main, channelLayer, true);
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
