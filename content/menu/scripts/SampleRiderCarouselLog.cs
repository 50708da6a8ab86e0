using OrvexEngine;

namespace Sample
{
    // Beside the game's rider screen: logs the screen opened and each rider
    // its carousel shows, for the tests.
    public sealed class SampleRiderCarouselLog : MonoBehaviour
    {
        public ItemCarousel carousel;

        public void Awake()
        {
            if (carousel != null)
                carousel.onCurrentChanged += p => Debug.Log(SampleBoot.Prefix + " rider shown " + p);
            Debug.Log(SampleBoot.Prefix + " panel riders opened");
        }
    }
}
