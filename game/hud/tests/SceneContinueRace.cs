using OrvexEngine;

namespace Game.Tests
{
    // The continue scene the headless player runs (scene/): the player's
    // racer drives until it runs into the obstacle, which knocks it out; the
    // race pauses and the continue panel opens over it with the catalogue's
    // continue price. Paying (a scripted tap on the price tag) continues: the
    // obstacle is cleared, the panel goes and the race runs on. Logs each
    // step with the prefix "continue-scene".
    public sealed class SceneContinueRace : MonoBehaviour
    {
        public const int Price = 5;
        public const int StartBalance = 20;

        public GameObject player;
        public GameObject obstacle;
        public ContinuePanel panel;
        public UIItem payItem;
        public ClickButton payButton;
        public float speed = 4f;
        bool knockedOut;
        bool continued;

        public void Awake()
        {
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            PriceCatalogue.Instance.SetContinuePrices(new[] { new Cost(0, Price, "continue") });
            SaveManager.Data.SetCounterB(StartBalance);
            RaceSession.PlayerObject = player;
            RaceSession.isPausedGlobal = false;
            // The toolkit's touch lands on the item; the price tag listens to its button.
            payItem.onClick = item => payButton.Click();
        }

        public void Update()
        {
            if (!knockedOut && obstacle != null &&
                player.transform.position.z + 0.7f >= obstacle.transform.position.z - 0.7f)
            {
                KnockOut();
                return;
            }
            if (knockedOut && !continued && panel != null && panel.accepted)
                Continue();
            if (!RaceSession.isPausedGlobal)
                player.transform.position += Vector3.forward * speed * Time.deltaTime;
            if (Time.frameCount % 30 == 0)
                Debug.Log("continue-scene frame " + Time.frameCount + " z " + player.transform.position.z.ToString("F2") +
                          " balance " + SaveManager.Data.counterB);
        }

        void KnockOut()
        {
            knockedOut = true;
            RaceSession.isPausedGlobal = true;
            Debug.Log("continue-scene knocked out frame " + Time.frameCount + " balance " + SaveManager.Data.counterB);
            panel.SetArguments(new EventPayload(new object[0]));
            Debug.Log("continue-scene panel open price " + SingletonBehaviour<RaceSession>.Instance.continueCost.secondAmount);
        }

        void Continue()
        {
            continued = true;
            Debug.Log("continue-scene paid frame " + Time.frameCount + " balance " + SaveManager.Data.counterB);
            Destroy(obstacle);
            obstacle = null;
            Destroy(panel.gameObject);
            RaceSession.isPausedGlobal = false;
            Debug.Log("continue-scene resumed");
        }
    }
}
