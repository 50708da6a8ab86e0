using System;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Logs every steering event for the scene's check.
    public sealed class SceneEventLogger : MonoBehaviour
    {
        static readonly string[] Names =
        {
            RaceEvents.InputLeft, RaceEvents.InputRight, RaceEvents.InputUp, RaceEvents.InputDown,
            EventDrivenBehaviour.InputActionEvent,
        };

        public void Awake()
        {
            foreach (string name in Names)
            {
                string logged = name;
                EventBus.AddListener(name, this, payload => Debug.Log("race-scene event " + logged + " frame " + Time.frameCount));
            }
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}
