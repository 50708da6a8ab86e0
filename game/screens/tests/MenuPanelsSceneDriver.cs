using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Runs the menu panels scene in the headless player. The links panel's
    // questions are answered here (accepted online, declined, accepted
    // offline), so the accepted address goes to the system's opener; the
    // step reveal panel's three offers are revealed by scripted taps on its
    // continue button through the toolkit's touch router.
    public sealed class MenuPanelsSceneDriver : MonoBehaviour
    {
        public Camera sceneCamera;
        public UIItem continueButton;
        readonly Queue<int> answers = new Queue<int>(new[] { 1, 2, 1 });
        StepRevealPanel steps;
        bool closedReported;

        public void Start()
        {
            ScreenPopups.Show = Answer;
            RunLinks();
            RunSteps();
        }

        object Answer(PopupDescriptor request, Vector3 at)
        {
            object[] texts = request.GetArguments();
            Debug.Log("menu-panels popup " + request.GetType().Name + " " + texts[texts.Length > 1 ? 1 : 0]);
            request.result = answers.Count > 0 ? answers.Dequeue() : 2;
            return null;
        }

        void RunLinks()
        {
            LinksPanel links = new GameObject("links").AddComponent<LinksPanel>();
            GameUtility.NetworkReachable = () => true;
            links.OnWebsiteLink(null);
            links.OnCommunityLink(null);
            StartCoroutine(OfflineLink(links));
        }

        System.Collections.IEnumerator OfflineLink(LinksPanel links)
        {
            yield return null;
            yield return null;
            GameUtility.NetworkReachable = () => false;
            links.OnSupportLink(null);
        }

        void RunSteps()
        {
            var router = gameObject.AddComponent<ToolkitTouchRouter>();
            router.rayOf = point => sceneCamera.ScreenPointToRay(new Vector3(point.x, point.y, 0f));
            EventBus.AddListener(StepRevealElement.ShownEvent, this, p => Debug.Log("menu-panels shown " + p.Get<object>(0)));
            steps = new GameObject("steps").AddComponent<StepRevealPanel>();
            steps.continueButton = continueButton;
            var offers = new List<StepRevealElement>();
            for (int i = 0; i < 3; ++i)
            {
                var offer = new GameObject("offer" + i);
                offer.SetActive(false);
                SequencePlayer player = offer.AddComponent<SequencePlayer>();
                player.clips.Add(new SequenceClip(RevealElement.IntroSequenceName) { duration = 0.1f });
                player.clips.Add(new SequenceClip(RevealElement.OutroSequenceName) { duration = 0.1f });
                StepRevealElement element = offer.AddComponent<StepRevealElement>();
                element.player = player;
                element.item = "item" + i;
                offers.Add(element);
            }
            steps.Setup(offers);
        }

        public void Update()
        {
            if (steps == null || closedReported || !steps.dismissed)
                return;
            closedReported = true;
            Debug.Log("menu-panels step-reveal closed at step " + steps.step);
        }
    }
}
