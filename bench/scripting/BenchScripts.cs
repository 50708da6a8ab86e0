using OrvexEngine;

// The script component whose Update the benchmark calls.
namespace BenchScripts
{
    public class Spinner : MonoBehaviour
    {
        public int updates;

        void Update()
        {
            updates++;
        }
    }

    public static class Scene
    {
        public static Spinner[] Make(int count)
        {
            var spinners = new Spinner[count];
            for (int i = 0; i < count; ++i)
                spinners[i] = new GameObject("spinner").AddComponent<Spinner>();
            return spinners;
        }
    }
}
