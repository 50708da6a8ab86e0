using OrvexEngine;

// Streams an extra level into the scene and reports its progress.
public class AdditiveLevelLoader : MonoBehaviour
{
    public string levelName;
    public GameObject hiddenOnStart;
    public AsyncOperation loadOperation;

    public void Start()
    {
        loadOperation = Application.LoadLevelAdditiveAsync(levelName);
        if (hiddenOnStart != null)
            hiddenOnStart.SetActive(false);
    }

    public void Update()
    {
        if (loadOperation != null && loadOperation.progress < 1.0f)
            Debug.Log("AdditiveLevelLoader: " + levelName + " at " + loadOperation.progress);
    }
}
