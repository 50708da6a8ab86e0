using System.Collections.Generic;
using OrvexEngine;

// The results' ranking of the player among the friends of the social
// networks: one card per entry, best score first, ranked from 1. The
// networks' rows of the player were read at the start-up, so the player's
// row counts the best kept since (earlier races of this run) and the race
// just run when they beat it.
public class FriendsRankingList : MonoBehaviour
{
    public const float CardSpacing = 3.5f;
    public const float VisibleCards = 3f;

    // The card's prefab resource; its root holds an ItemCard.
    public string cardPrefab = "Results/FriendCard";
    public Transform cardParent;
    public ScrollArea scroll;
    // How far apart the cards stand (down from the parent's origin).
    public float cardStep = CardSpacing;
    public readonly List<ItemCard> cards = new List<ItemCard>();
    // The networks' rows; unset, the Facebook flow's and Game Center's.
    public System.Func<List<LeaderboardRow>> rowSource;
    // The score of the race just run; unset, the results' own.
    public System.Func<int> raceScore;
    // The player's best before this race; unset, the results' own.
    public System.Func<int> storedBest;
    // Where the card prefab comes from; unset, the resources.
    public System.Func<string, GameObject> prefabLoader;
    bool prefabReported;

    void Awake()
    {
        EventBus.AddListener(RaceResultsScreen.ResultsShownEvent, this, OnResultsShown);
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    void OnResultsShown(EventPayload payload)
    {
        Rebuild(true);
    }

    // The content is as long as the cards beyond the visible three.
    public static float ContentLengthFor(int entries, float step)
    {
        return Mathf.Max(0f, step * entries - step * VisibleCards);
    }

    public static List<LeaderboardRow> NetworkRows()
    {
        var rows = new List<LeaderboardRow>();
        if (FacebookFlow.Exists)
            rows.AddRange(FacebookFlow.Instance.GetLeaderboardRows());
        if (GameCenterManager.Exists)
            rows.AddRange(GameCenterManager.Instance.GetLeaderboardRows());
        AddThePlayersRow(rows);
        return rows;
    }

    // A network whose answer about the player never came (the cloud gone
    // before it) still lists the friends, or nobody; the player ranks among
    // them with the best kept on the device, as when logged out.
    public static void AddThePlayersRow(List<LeaderboardRow> rows)
    {
        if (rows.Exists(row => row.isLocalPlayer))
            return;
        rows.Add(new LeaderboardRow(true, null, FacebookFlow.LoggedOutRowName, SavedHighScore.Get(), null, string.Empty));
        Debug.Log("FriendsRankingList: no network had the player's row; the saved best stands for it");
    }

    // With replace, the cards shown go first (the results announce
    // themselves more than once); without, new cards follow them.
    public void Rebuild(bool replace)
    {
        if (replace)
            Clear();
        List<LeaderboardRow> rows = rowSource != null ? rowSource() : NetworkRows();
        int best = Mathf.Max(raceScore != null ? raceScore() : ResultsRaceScore(),
                             storedBest != null ? storedBest() : ResultsStoredBest());
        CountTheRace(rows, best);
        rows.Sort((a, b) => b.score.CompareTo(a.score));
        GameObject prefab = prefabLoader != null ? prefabLoader(cardPrefab) : Resources.Load(cardPrefab) as GameObject;
        if (prefab == null)
        {
            if (!prefabReported)
                Debug.LogError("FriendsRankingList: no card prefab " + cardPrefab);
            prefabReported = true;
            rows.Clear();
        }
        Transform parent = cardParent != null ? cardParent : transform;
        foreach (LeaderboardRow row in rows)
        {
            var made = (GameObject)Instantiate(prefab);
            made.transform.parent = parent;
            made.transform.localPosition = new Vector3(0f, -cardStep * cards.Count, 0f);
            made.transform.localRotation = Quaternion.identity;
            made.transform.localScale = Vector3.one;
            ItemCard card = made.GetComponent<ItemCard>();
            if (card == null)
            {
                Debug.LogError("FriendsRankingList: the card prefab " + cardPrefab + " holds no item card");
                Destroy(made);
                break;
            }
            cards.Add(card);
            card.SetNumber(cards.Count);
            card.SetSecondNumber(row.score);
        }
        if (scroll != null)
            scroll.ContentLength = ContentLengthFor(cards.Count, cardStep);
        Debug.Log("FriendsRankingList: ranked " + cards.Count);
    }

    static int ResultsRaceScore()
    {
        IRaceResultsServices results = RaceResultsServices.Current;
        return results != null ? results.RaceScore : 0;
    }

    static int ResultsStoredBest()
    {
        IRaceResultsServices results = RaceResultsServices.Current;
        return results != null ? results.StoredBest : 0;
    }

    // The player's rows show the better of their score and the given one.
    public static void CountTheRace(List<LeaderboardRow> rows, int score)
    {
        for (int i = 0; i < rows.Count; ++i)
        {
            LeaderboardRow row = rows[i];
            if (row.isLocalPlayer && score > row.score)
            {
                row.score = score;
                rows[i] = row;
            }
        }
    }

    void Clear()
    {
        foreach (ItemCard card in cards)
            if (card != null)
                Destroy(card.gameObject);
        cards.Clear();
    }
}
