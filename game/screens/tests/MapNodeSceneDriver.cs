using Newtonsoft.Json;
using OrvexEngine;

namespace Game.Tests
{
    // Runs the map-node scene in the headless player: loads a catalogue of
    // four definitions, sets each node up and logs its look; at `revealFrame`
    // turns the debug reveal-all switch on and logs the looks again.
    public sealed class MapNodeSceneDriver : MonoBehaviour
    {
        public ContentMapNode node0, node1, node2, node3;
        public int revealFrame = 30;
        int startFrame = -1;

        static readonly string Text = JsonConvert.SerializeObject(new {
            group = new[] { new { id = "g", next = "" } },
            definitions = new {
                main = new object[] {
                    new { id = "n_open", group = "g", type = "standard", mission = "m_open" },
                    new { id = "n_behind", group = "g", type = "standard", prerequisite = "n_open" },
                    new { id = "n_screen", group = "g", type = "screen" },
                    new { id = "n_gated", group = "g", type = "special", prerequisite = "n_open" },
                },
            },
        });

        ContentMapNode[] Nodes
        {
            get { return new[] { node0, node1, node2, node3 }; }
        }

        public void Start()
        {
            MapNodeServices.RevealAll = false;
            ContentCatalog.ResetInstance();
            ContentCatalog catalog = ContentCatalog.Instance;
            catalog.LoadFromText(Text, false);
            foreach (ContentMapNode node in Nodes)
                node.Setup(catalog.TryGetDefinition(node.name), null, null);
            Report("setup");
            startFrame = Time.frameCount;
        }

        public void Update()
        {
            if (startFrame < 0 || Time.frameCount - startFrame != revealFrame)
                return;
            MapNodeServices.RevealAll = true;
            EventBus.Broadcast(ContentMapNode.RevealAllToggledEvent);
            Report("reveal-all");
        }

        // "map-node <when> <id> shader <name or none> gate <shown|hidden|none>"
        void Report(string when)
        {
            foreach (ContentMapNode node in Nodes)
            {
                Component marker = node.partB != null ? node.partB : node.partA;
                Renderer renderer = marker != null && marker.gameObject.activeSelf ? marker.GetComponent<Renderer>() : null;
                string shader = renderer != null ? renderer.material.shader.name : "none";
                string gate = node.gate == null ? "none" : node.gate.activeSelf ? "shown" : "hidden";
                Debug.Log("map-node " + when + " " + node.name + " shader " + shader + " gate " + gate);
            }
        }
    }
}
