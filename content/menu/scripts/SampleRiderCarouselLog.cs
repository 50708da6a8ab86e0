using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the game's rider screen, whose parts are the prefab's data:
    // before the screen sets itself up, hands the carousel its places (each
    // named by its rider, the payload the carousel cannot hold as data) and
    // the band its touches drag in, and writes the buy button's price into
    // its caption; logs the screen opened and each rider shown, for the tests.
    public sealed class SampleRiderCarousel : MonoBehaviour
    {
        public ItemCarousel carousel;
        public TextLabel buyLabel;

        public void Awake()
        {
            if (carousel != null)
            {
                var places = new List<Transform>();
                foreach (Transform place in carousel.transform)
                    places.Add(place);
                foreach (Transform place in places)
                    carousel.AddItem(place, place.name);
                // The band the cards sit in, around the carousel.
                carousel.SetTouchArea(0f, 0f, 300f, 64f);
                carousel.onCurrentChanged += p => Debug.Log(SampleBoot.Prefix + " rider shown " + p);
            }
            if (buyLabel != null)
            {
                TextMesh shown = buyLabel.GetComponent<TextMesh>();
                buyLabel.changed = price => shown.text = SampleTexts.Format("riders_buy", price.text);
            }
            Debug.Log(SampleBoot.Prefix + " panel riders opened");
        }
    }
}
