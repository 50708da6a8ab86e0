using System.Collections;
using OrvexEngine;

// Base of the components that build the track and change levels: a level
// switch through an empty intermediate level, a screen capture into a
// texture, and two hooks spawners pass down to their child components.
public class GameFlowBehaviour : BaseBehaviour
{
    public const string IntermediateLevel = "Empty";

    // The engine's level loading; a test replaces it to watch the order.
    public static ILevelLoads Levels = new EngineLevelLoads();

    public virtual void OnPieceSpawned(GameObject previousPiece, GameObject newPiece, Transform anchor)
    {
    }

    public virtual void SetSeed(int seed)
    {
    }

    public void SwitchLevel(string levelName, bool fadeBefore, bool fadeAfter)
    {
        SwitchLevelWithAdditives(levelName, new string[0], fadeBefore, fadeAfter);
    }

    public void SwitchLevelWithAdditives(string levelName, string[] additiveLevels, bool fadeBefore, bool fadeAfter)
    {
        StartCoroutine(SwitchLevelRoutine(levelName, additiveLevels, fadeBefore, fadeAfter));
    }

    // The component must live on an object kept across level loads for the
    // steps after the target level's load to run.
    public IEnumerator SwitchLevelRoutine(string levelName, string[] additiveLevels, bool fadeBefore, bool fadeAfter)
    {
        if (additiveLevels == null)
            additiveLevels = new string[0];
        if (fadeBefore)
        {
            IEnumerator fade = LaneServices.FadeBegin();
            if (fade != null)
                yield return StartCoroutine(fade);
            // Covered, the switch says it is loading until the level is in.
            if (LevelLoader.Exists)
                LevelLoader.Instance.Cover();
        }
        var additiveLoads = new object[additiveLevels.Length];
        object intermediate = Levels.LoadSingle(IntermediateLevel);
        Debug.Log("Level switch: loading the intermediate level");
        yield return intermediate;
        yield return Levels.UnloadUnusedAssets();
        Debug.Log("Level switch: unused assets unloaded");
        object target = Levels.LoadSingle(levelName);
        Debug.Log("Level switch: loading " + levelName);
        for (int i = 0; i < additiveLevels.Length; ++i)
            additiveLoads[i] = Levels.LoadAdditive(additiveLevels[i]);
        foreach (object load in additiveLoads)
            yield return load;
        yield return target;
        Debug.Log("Level switch: " + levelName + " loaded");
        // A race level keeps the loading line up until its racers are (its
        // session takes it down); any other level shows at once.
        if (fadeBefore && LevelLoader.Exists && !RaceSession.Exists)
            LevelLoader.Instance.Uncover();
        if (fadeAfter)
        {
            IEnumerator fade = LaneServices.FadeEnd();
            if (fade != null)
                StartCoroutine(fade);
        }
    }

    public void CaptureScreen(TextureCallback callback)
    {
        CaptureScreen(new Rect(0f, 0f, Screen.width, Screen.height), callback);
    }

    public void CaptureScreen(Rect area, TextureCallback callback)
    {
        StartCoroutine(CaptureRoutine(area, callback));
    }

    public IEnumerator CaptureRoutine(Rect area, TextureCallback callback)
    {
        yield return new WaitForEndOfFrame();
        Texture2D texture = CaptureTexture(area);
        if (callback != null)
            callback(texture);
    }

    // The rectangle's size truncated toward zero.
    public static Texture2D CaptureTexture(Rect area)
    {
        var texture = new Texture2D((int)area.width, (int)area.height, TextureFormat.RGB24, false);
        texture.ReadPixels(area, 0, 0);
        texture.Apply();
        return texture;
    }
}

