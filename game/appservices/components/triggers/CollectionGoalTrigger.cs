using OrvexEngine;

// Counts hits of pickups on the collection layer across every instance, and
// reveals the reward once the goal count is reached far enough from the
// reference object. The count lives for the whole process.
public class CollectionGoalTrigger : MonoBehaviour
{
    public const int CollectionLayer = 24;
    public const string ReferenceName = "CollectionReference";

    public static int collectedCount;
    public static int goalCount = 3;
    public static int minimumDistance = 75;

    public GameObject hideOnHit;
    public GameObject showOnHit;
    public GameObject rewardObject;
    public GameObject attachObject;
    public GameObject referenceObject;
    public bool hit;
    public float lastDistance;

    public void Start()
    {
        referenceObject = GameObject.Find(ReferenceName);
    }

    public void OnTriggerEnter(Collider other)
    {
        GameObject entering = other.gameObject;
        if (entering.layer == CollectionLayer)
        {
            hit = true;
            SetActive(hideOnHit, false);
            SetActive(showOnHit, true);
        }
        GameObject host = SceneRaceLink.HostObject();
        if (host != null && entering == host)
        {
            Attach();
            DisableCollider();
        }
        if (hit)
        {
            collectedCount += 1;
            Debug.Log("Collection count " + collectedCount);
            CheckGoal();
            DisableCollider();
        }
    }

    void CheckGoal()
    {
        if (collectedCount != goalCount || referenceObject == null)
            return;
        float d = Vector3.Distance(referenceObject.transform.position, transform.position);
        lastDistance = d;
        Debug.Log("Collection goal distance " + d);
        if (d < minimumDistance)
            collectedCount -= 1;
        else
            SetActive(rewardObject, true);
    }

    void Attach()
    {
        if (collectedCount < goalCount || attachObject == null || referenceObject == null)
            return;
        Transform attached = attachObject.transform;
        attached.parent = referenceObject.transform;
        attached.localPosition = new Vector3(0f, 0f, -2f);
        attached.localRotation = new Quaternion(0f, 0f, 0f, 0f);
        attached.localScale = Vector3.one;
    }

    void DisableCollider()
    {
        Collider own = GetComponent<Collider>();
        if (own != null)
            own.enabled = false;
    }

    static void SetActive(GameObject target, bool on)
    {
        if (target != null)
            target.SetActive(on);
    }
}
