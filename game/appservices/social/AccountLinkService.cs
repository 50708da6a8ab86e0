using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// The game's account link web service: registers the player's network IDs,
// keeps the server's user number, asks which friends on one network are the
// same people as friends on the other and merges both friend lists without
// duplicates. A start-up load step; its linking routine goes on after the
// step has reported success.
public sealed class AccountLinkService : SingletonBehaviour<AccountLinkService>, ILoadable
{
    public const string RegisteredKey = "link_registered";
    public const string FacebookIdSentKey = "link_facebook_sent";
    public const string GameCenterIdSentKey = "link_gamecenter_sent";
    public const string UserNumberKey = "link_user_number";
    public const string FacebookField = "facebook_id";
    public const string GameCenterField = "gamecenter_id";
    public const string UserNumberField = "user_number";
    public const string LeaderboardId = "scores";
    const float FriendsWaitSeconds = 5.0f;

    // The service's addresses: HTTPS, or plain HTTP to the loopback address
    // only (a local test server). Any other address is refused.
    public const string RegistrationPath = "/register";
    public const string LinksPath = "/links";
    public static string RegistrationUrl = AccountLinkAddress.BuiltIn + RegistrationPath;
    public static string LinksUrl = AccountLinkAddress.BuiltIn + LinksPath;
    // Whether the link service can be asked: a cloud is configured (without,
    // the game plays offline and dials no address) and the device has a network.
    public static Func<bool> NetworkReachable = () => CloudStartUp.IsInitialised && GameUtility.NetworkReachable();

    // The service's routes below one address (the configuration's).
    public static void UseAddress(string address)
    {
        string root = address.TrimEnd('/');
        RegistrationUrl = root + RegistrationPath;
        LinksUrl = root + LinksPath;
    }

    public sealed class FriendId
    {
        public string Id;
        public int Network; // 0 Game Center, 1 Facebook

        public FriendId(string id, int network)
        {
            Id = id;
            Network = network;
        }
    }

    public sealed class RegistrationAnswer
    {
        [JsonProperty("status")] public string Status;
        [JsonProperty("message")] public string Message;
        [JsonProperty("user_number")] public int UserNumber;
    }

    public sealed class AccountLink
    {
        [JsonProperty("facebook_id")] public string FacebookId;
        [JsonProperty("gamecenter_id")] public string GameCenterId;
    }

    List<AccountLink> links = new List<AccountLink>();
    LoadResponse loadResponse;
    bool linksLoaded;
    int requestsRunning;
    // The service failed and has not answered since: said once.
    bool failing;

    public override void Awake()
    {
        base.Awake();
        if (Instance == this)
            LoadStepOrder.Set(LoadStepOrder.AccountLink, () => Exists ? Instance : null);
    }

    static bool Flag(string key)
    {
        return PersistentDataSerialization.GetInt(key) == 1;
    }

    public static bool Registered
    {
        get { return Flag(RegisteredKey); }
    }

    public static int UserNumber
    {
        get { return Registered ? PersistentDataSerialization.GetInt(UserNumberKey) : -1; }
        set
        {
            PersistentDataSerialization.SetInt(UserNumberKey, value);
            PersistentDataSerialization.SetInt(RegisteredKey, 1);
        }
    }

    // A request to the link service has not been answered yet.
    public bool IsRequesting
    {
        get { return requestsRunning > 0; }
    }

    public bool LinksLoaded
    {
        get { return linksLoaded; }
    }

    public void SetFacebookId(string id)
    {
        SendIds(id, null);
    }

    public void SetGameCenterId(string id)
    {
        SendIds(null, id);
    }

    void SendIds(string facebookId, string gameCenterId)
    {
        StartRequest(RegistrationUrl, RegistrationForm(facebookId, gameCenterId), OnRegistered);
    }

    // The IDs not yet sent, and the user number (-1 before a registration).
    public static WebForm RegistrationForm(string facebookId, string gameCenterId)
    {
        var form = new WebForm();
        if (!string.IsNullOrEmpty(facebookId) && !Flag(FacebookIdSentKey))
            form.AddField(FacebookField, facebookId);
        if (!string.IsNullOrEmpty(gameCenterId) && !Flag(GameCenterIdSentKey))
            form.AddField(GameCenterField, gameCenterId);
        form.AddField(UserNumberField, UserNumber);
        return form;
    }

    void OnRegistered(string text)
    {
        RegistrationAnswer answer = SocialJson.Read<RegistrationAnswer>(text);
        if (answer == null)
            return;
        UserNumber = answer.UserNumber;
        Debug.Log("AccountLinkService: registered as user " + answer.UserNumber);
    }

    public void RequestLinks(List<FriendId> friendIds)
    {
        StartRequest(LinksUrl, LinksForm(friendIds), OnLinks);
    }

    // One entry per friend, under its network's field name.
    public static WebForm LinksForm(List<FriendId> friendIds)
    {
        var form = new WebForm();
        foreach (FriendId friend in friendIds)
            form.AddField(friend.Network == 1 ? FacebookField : GameCenterField, friend.Id);
        return form;
    }

    // An answer that does not read as a list leaves the links as they were.
    void OnLinks(string text)
    {
        List<AccountLink> answer = SocialJson.Read<List<AccountLink>>(text);
        if (answer == null)
            return;
        answer.RemoveAll(link => link == null);
        links = answer;
        linksLoaded = true;
        Debug.Log("AccountLinkService: " + links.Count + " links among the friends");
    }

    public static bool IsAllowedAddress(string url)
    {
        Uri uri;
        if (!Uri.TryCreate(url, UriKind.Absolute, out uri))
            return false;
        return uri.Scheme == Uri.UriSchemeHttps || (uri.Scheme == Uri.UriSchemeHttp && uri.IsLoopback);
    }

    void StartRequest(string url, WebForm form, Action<string> handler)
    {
        if (!NetworkReachable())
            return;
        if (!IsAllowedAddress(url))
        {
            Debug.LogError("AccountLinkService: refused address " + url);
            return;
        }
        StartCoroutine(RequestRoutine(url, form, handler));
    }

    IEnumerator RequestRoutine(string url, WebForm form, Action<string> handler)
    {
        ++requestsRunning;
        try
        {
            using (var request = new WWW(url, form))
            {
                while (!request.isDone)
                    yield return null;
                if (string.IsNullOrEmpty(request.error))
                {
                    if (failing)
                        Debug.Log("AccountLinkService: the link service answers again");
                    failing = false;
                    handler(request.text);
                }
                else if (!failing)
                {
                    failing = true;
                    // No answer at all is the device's connection, which the
                    // player can lose at any time: said, not an error. An
                    // answer that is a failure is the service's own fault.
                    string line = "AccountLinkService: the link service failed (" + request.error + ")";
                    if (request.responseHeaders.Count == 0)
                        Debug.Log(line);
                    else
                        Debug.LogError(line);
                }
            }
        }
        finally
        {
            --requestsRunning;
        }
    }

    // Game Center friends linked to a Facebook friend are left out; the rest
    // of the Game Center friends come first, then the Facebook friends.
    public List<SocialPlayer> MergeFriends(List<FacebookPlayer> facebookFriends, List<GameCenterPlayer> gameCenterFriends)
    {
        var merged = new List<SocialPlayer>();
        if (!linksLoaded)
            return merged;
        var facebook = Index(facebookFriends);
        var gameCenter = Index(gameCenterFriends);
        foreach (AccountLink link in links)
            if (link.FacebookId != null && link.GameCenterId != null && facebook.ContainsKey(link.FacebookId))
                gameCenter.Remove(link.GameCenterId);
        foreach (string id in gameCenter.Order)
            if (gameCenter.ContainsKey(id))
                merged.Add(gameCenter[id]);
        foreach (string id in facebook.Order)
            merged.Add(facebook[id]);
        return merged;
    }

    // Entries by ID, a later duplicate replacing an earlier one in its place.
    sealed class OrderedIndex<T> : Dictionary<string, T> where T : SocialPlayer
    {
        public readonly List<string> Order = new List<string>();
    }

    static OrderedIndex<T> Index<T>(List<T> entries) where T : SocialPlayer
    {
        var index = new OrderedIndex<T>();
        if (entries == null)
            return index;
        foreach (T entry in entries)
        {
            if (entry == null || entry.Id == null)
                continue;
            if (!index.ContainsKey(entry.Id))
                index.Order.Add(entry.Id);
            index[entry.Id] = entry;
        }
        return index;
    }

    public IEnumerator LoadRoutine()
    {
        if (!NetworkReachable())
            Debug.Log("AccountLinkService: offline, the link service is not asked");
        StartCoroutine(LinkingRoutine());
        SetLoadResponse(true, true, string.Empty);
        yield break;
    }

    public LoadResponse GetLoadResponse()
    {
        return loadResponse;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        loadResponse = new LoadResponse(done, succeeded, message);
    }

    // Collects both networks' friends, keeps the scores in step and asks for
    // the links between the friends.
    public IEnumerator LinkingRoutine()
    {
        var friendIds = new List<FriendId>();
        float timer = 0f;
        if (GameCenterManager.Exists)
        {
            while (!GameCenterManager.Instance.FriendsLoaded && timer < FriendsWaitSeconds)
            {
                yield return null;
                timer += Time.deltaTime;
            }
            if (GameCenterManager.Instance.FriendsLoaded)
                foreach (GameCenterPlayer friend in GameCenterManager.Instance.CopyFriends())
                    friendIds.Add(new FriendId(friend.Id, 0));
        }
        timer = 0f;
        if (FacebookFlow.Exists)
        {
            while (!FacebookFlow.Instance.FriendsReady && timer < FriendsWaitSeconds)
            {
                yield return null;
                timer += Time.deltaTime;
            }
            if (FacebookFlow.Instance.FriendsReady)
                foreach (FacebookPlayer friend in FacebookFlow.Instance.CopyPlayingFriends())
                    friendIds.Add(new FriendId(friend.Id, 1));
        }
        IEnumerator sync = SocialScoreSync.Run(LeaderboardId);
        while (sync.MoveNext())
            yield return sync.Current;
        RequestLinks(friendIds);
    }
}
