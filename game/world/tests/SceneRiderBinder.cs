using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Gives the racer its rider: the child "Rider" with an animator (the
    // data builder writes no animators).
    public sealed class SceneRiderBinder : MonoBehaviour
    {
        public void Awake()
        {
            Transform rider = transform.Find("Rider");
            RacerController racer = GetComponent<RacerController>();
            if (rider != null && racer != null && racer.riderAnimator == null)
                racer.riderAnimator = rider.gameObject.AddComponent<Animator>();
        }
    }
}
