using OrvexEngine;

namespace Sample
{
    // Turns its object about the vertical axis at a steady rate.
    public class Rotator : MonoBehaviour
    {
        public float degreesPerSecond = 90.0f;

        void Update()
        {
            transform.Rotate(0.0f, degreesPerSecond * Time.deltaTime, 0.0f);
        }
    }
}
