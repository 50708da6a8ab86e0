using System;
using OrvexEngine;

// Builds the backend client from the deployment's keys (scene settings,
// never in the source) and keeps its services.
public sealed class BackendServices : MonoBehaviour
{
    // Makes the client from the application key and the secret key.
    public static Func<string, string, IBackendClient> ClientFactory;

    public static BackendServices Instance;

    public string applicationKey = string.Empty;
    public string secretKey = string.Empty;
    public IBackendClient client;
    public IScoreService scoreService;
    public IStorageService storageService;
    public ITimeService timeService;

    public bool IsReady
    {
        get { return client != null; }
    }

    void Awake()
    {
        Instance = this;
        if (ClientFactory == null || string.IsNullOrEmpty(applicationKey) || string.IsNullOrEmpty(secretKey))
        {
            Debug.LogError("Backend: no client or no application keys configured; leaderboards are off");
            return;
        }
        client = ClientFactory(applicationKey, secretKey);
        scoreService = client.BuildScoreService();
        storageService = client.BuildStorageService();
        timeService = client.BuildTimeService();
    }
}
