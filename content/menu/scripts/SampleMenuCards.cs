using System;
using OrvexEngine;

namespace Sample
{
    // Beside the game's info cards on "Popups/MenuCards": sets up its text
    // card and its countdown card with the sample's texts when the panel
    // shows, as the game leaves that to the list that hosts them. The
    // countdown runs to the end of the day (UTC), when the day's missions
    // change; the track statistics card sets itself up.
    public sealed class SampleMenuCards : MonoBehaviour
    {
        public TextCard textCard;
        public CountdownCard countdownCard;
        public string textTitle = string.Empty;
        public string textBody = string.Empty;
        public string countdownTitle = string.Empty;
        public string countdownBody = string.Empty;

        public void Start()
        {
            if (textCard != null)
                textCard.Setup(textTitle, textBody);
            if (countdownCard != null)
                countdownCard.Setup(countdownTitle, countdownBody, DateTime.UtcNow.Date.AddDays(1));
        }
    }
}
