using OrvexEngine;

namespace Sample
{
    // Beside a camera of a popup that draws a part of it in a view of its
    // own: the menu controller casts touches only through the cameras it is
    // given, and the data cannot give it one. Once given, the camera stays
    // until it is destroyed, when the controller drops it by itself.
    public sealed class SampleViewChannel : MonoBehaviour
    {
        public string layerName = MenuControllerServices.DefaultMenuLayer;

        public void Start()
        {
            MenuControllerServices services = MenuControllerServices.Current;
            Camera view = GetComponent<Camera>();
            if (services == null || view == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the " + name + " view has no camera or no menu controller to cast through");
                return;
            }
            services.RegisterChannel(view, layerName, true);
        }
    }
}
