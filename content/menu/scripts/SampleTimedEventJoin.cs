using OrvexEngine;

namespace Sample
{
    // On the card template of "Popups/TimedEvents": joins the card's button
    // to the panel's join of the card's event, which the data cannot hold
    // (each card is made from the template for an event of the catalogue).
    public sealed class SampleTimedEventJoin : MonoBehaviour
    {
        public TimedEventsPanel panel;
        public TimedEventCard card;
        public MenuButton button;

        public void Start()
        {
            if (panel == null || card == null || button == null)
            {
                Debug.LogError(SampleBoot.Prefix + " the timed event card " + name + " lacks its panel, card or button");
                return;
            }
            button.onFire = b =>
            {
                Debug.Log(SampleBoot.Prefix + " timed event " + card.entry.Id + " join pressed frame " + Time.frameCount);
                panel.Join(card.entry);
            };
        }
    }
}
