using System;
using OrvexEngine;

// Builds the backend client from the deployment's keys (scene settings,
// never in the source) and keeps its services.
public sealed class BackendServices : MonoBehaviour
{
    // Makes the client from the application key and the secret key.
    public static Func<string, string, IBackendClient> ClientFactory;
    // Makes a client that rides on the game's signed-in cloud session, which
    // needs no keys of its own; it comes first when set.
    public static Func<IBackendClient> SessionClientFactory;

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
        if (SessionClientFactory != null)
        {
            Use(SessionClientFactory());
            return;
        }
        if (ClientFactory == null || string.IsNullOrEmpty(applicationKey) || string.IsNullOrEmpty(secretKey))
        {
            Debug.LogError("Backend: no client or no application keys configured; leaderboards are off");
            return;
        }
        Use(ClientFactory(applicationKey, secretKey));
    }

    void Use(IBackendClient made)
    {
        client = made;
        scoreService = client.BuildScoreService();
        storageService = client.BuildStorageService();
        timeService = client.BuildTimeService();
    }
}
