using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Hands the carousel beside it its items at start and logs the current one.
    public class SceneCarouselFiller : MonoBehaviour
    {
        public Transform[] itemsToAdd = new Transform[0];

        void Start()
        {
            ItemCarousel carousel = GetComponent<ItemCarousel>();
            carousel.onCurrentChanged = payload => Debug.Log("menu-scene current " + payload);
            foreach (Transform item in itemsToAdd)
            {
                carousel.AddItem(item, item.name);
                item.localPosition = Vector3.zero;
            }
        }
    }
}
