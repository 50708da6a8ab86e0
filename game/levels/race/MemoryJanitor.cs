using System;
using System.Collections;
using OrvexEngine;

// Keeps memory low during a race: a young-generation collection every 30th
// frame, and an explicit collection that unloads unused assets.
public class MemoryJanitor : SingletonBehaviour<MemoryJanitor>
{
    public const int CollectionPeriod = 30;

    // The young-generation collection; tests count it.
    public static Action CollectYoung = () => GC.Collect(0);

    public static bool IsCollectionFrame(int frame)
    {
        return frame % CollectionPeriod == 0;
    }

    public void Update()
    {
        if (IsCollectionFrame(Time.frameCount))
            CollectYoung();
    }

    public void CollectNow()
    {
        StartCoroutine(CollectRoutine());
    }

    IEnumerator CollectRoutine()
    {
        Debug.Log("MemoryJanitor: unloading unused assets");
        yield return Resources.UnloadUnusedAssets();
        Debug.Log("MemoryJanitor: unused assets unloaded");
    }

    public void OnLowMemory()
    {
        Debug.Log("MemoryJanitor: low memory");
        CollectNow();
    }

    public void OnLevelEnd()
    {
        Debug.Log("MemoryJanitor: level end");
        CollectNow();
    }
}
