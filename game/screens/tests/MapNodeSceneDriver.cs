using Newtonsoft.Json;
using OrvexEngine;

namespace Game.Tests
{
    // Runs the map-node scene in the headless player: loads a catalogue of
    // five definitions, sets each node up and logs its look; at `revealFrame`
    // turns the debug reveal-all switch on and logs the looks again.
    public sealed class MapNodeSceneDriver : MonoBehaviour
    {
        public ContentMapNode node0, node1, node2, node3, node4;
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
                    new { id = "n_event", group = "g", type = "missionevent" },
                },
            },
        });

        ContentMapNode[] Nodes
        {
            get { return new[] { node0, node1, node2, node3, node4 }; }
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

        // "map-node <when> <id> <shown marker> shader <name> gate <shown|hidden|none>"
        void Report(string when)
        {
            foreach (ContentMapNode node in Nodes)
            {
                Component marker = Shown(node.partB) ?? Shown(node.partA);
                string look = marker == null ? "no-marker" : (marker == node.partB ? "partB" : "partA") + " shader " +
                                                            marker.GetComponent<Renderer>().material.shader.name;
                string gate = node.gate == null ? "none" : node.gate.activeSelf ? "shown" : "hidden";
                Debug.Log("map-node " + when + " " + node.name + " " + look + " gate " + gate);
            }
        }

        static Component Shown(Component part)
        {
            return part != null && part.gameObject.activeSelf ? part : null;
        }
    }
}
