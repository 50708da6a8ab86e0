using OrvexEngine;

namespace Sample
{
    // Beside the game's info cards on "Popups/MenuCards": sets up its text
    // card and its countdown card with the sample's texts when the panel
    // shows, as the game leaves that to the list that hosts them. The
    // countdown runs to the end of the game clock's day (UTC), when the day's
    // missions change; the progress card shows a step of the catalogue's
    // progress list with a mission table reward, the item reward card
    // another; the track statistics card sets itself up.
    public sealed class SampleMenuCards : MonoBehaviour
    {
        public TextCard textCard;
        public CountdownCard countdownCard;
        public string textTitle = string.Empty;
        public string textBody = string.Empty;
        public string countdownTitle = string.Empty;
        public string countdownBody = string.Empty;
        public ProgressCard progressCard;
        public string progressStep = string.Empty;
        public string progressReward = string.Empty;
        public ItemRewardCard itemRewardCard;
        public string rewardItem = string.Empty;
        public float rewardValue;

        public void Start()
        {
            if (textCard != null)
                textCard.Setup(textTitle, textBody);
            if (countdownCard != null)
                countdownCard.Setup(countdownTitle, countdownBody, GameClock.Now().ToUniversalTime().Date.AddDays(1));
            SetupRewards();
        }

        void SetupRewards()
        {
            if (progressCard != null)
                progressCard.Setup(progressStep, progressReward);
            if (itemRewardCard != null)
                itemRewardCard.Setup(rewardItem, rewardValue);
            Debug.Log("sample-game info cards progress " + KeyOf(progressCard != null ? progressCard.progressText : null)
                + ", reward " + LabelOf(progressCard != null ? progressCard.rewardWidget : null)
                + ", item " + LabelOf(itemRewardCard != null ? itemRewardCard.rewardWidget : null));
        }

        static string KeyOf(LocalizedTextMesh text)
        {
            return text != null ? text.Key : "none";
        }

        static string LabelOf(Component widget)
        {
            var shown = widget as IconLabelWidget;
            return shown != null ? KeyOf(shown.label) : "none";
        }
    }
}
