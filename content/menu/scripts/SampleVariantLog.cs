using System.Text;
using OrvexEngine;

namespace Sample
{
    // On the shared prefab a game's variant host places: answers the host's
    // start message and logs which of the prefab's parts the host left on
    // ("sample-game variant <name>: PartA on, PartB off, ..."), for the tests.
    public sealed class SampleVariantLog : MonoBehaviour
    {
        public string shown = string.Empty;

        public void OnVariantHostStarted()
        {
            var parts = new StringBuilder();
            foreach (Transform part in transform)
            {
                if (parts.Length > 0)
                    parts.Append(", ");
                parts.Append(part.name).Append(part.gameObject.activeSelf ? " on" : " off");
            }
            Debug.Log(SampleBoot.Prefix + " variant " + shown + ": " + parts);
        }
    }
}
