using System;
using System.Threading;
using OrvexEngine;

namespace NetworkScene
{
    // One script for both players of the two-process scene: the environment
    // says which. The server creates the cube through network instantiation
    // and later moves it; the client only connects and reports what it sees.
    public class NetworkCubeScene : MonoBehaviour
    {
        public GameObject cubePrefab;
        public int moveFrame = 40;

        bool server;
        int frame;
        GameObject cube;

        void Start()
        {
            server = Environment.GetEnvironmentVariable("NETWORK_SCENE_ROLE") == "server";
            int port = int.Parse(Environment.GetEnvironmentVariable("NETWORK_SCENE_PORT"));
            NetworkConnectionError error = server ? Network.InitializeServer(2, port) : Network.Connect("127.0.0.1", port);
            Debug.Log("network-scene " + (server ? "server" : "client") + " started: " + error);
            if (server)
                cube = (GameObject)Network.Instantiate(cubePrefab, new Vector3(1.5f, 0.5f, 0f), Quaternion.identity, 0);
        }

        void OnConnectedToServer()
        {
            Debug.Log("network-scene client connected");
        }

        void OnPlayerConnected(NetworkPlayer player)
        {
            Debug.Log("network-scene server sees player " + player);
        }

        void Update()
        {
            // Paced so that frame numbers stand for real time on both players.
            Thread.Sleep(10);
            ++frame;
            if (server && frame == moveFrame && cube != null)
                cube.transform.position = new Vector3(-1.5f, 0.5f, 0f);
            if (!server && cube == null)
            {
                NetworkView view = FindObjectOfType(typeof(NetworkView)) as NetworkView;
                if (view != null && view.gameObject.name.StartsWith("Cube"))
                    cube = view.gameObject;
            }
            if (frame % 50 == 0 && cube != null)
                Debug.Log("network-scene " + (server ? "server" : "client") + " cube at " + cube.transform.position.x.ToString("F1"));
        }
    }
}
