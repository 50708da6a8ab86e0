using System;
using System.Collections.Generic;
using OrvexEngine;

// The window variant that switches the objects' renderers instead.
public sealed class SlidingRendererWindow : SlidingObjectWindow
{
    public Dictionary<GameObject, Renderer[]> renderersByObject = new Dictionary<GameObject, Renderer[]>();

    public override void Init()
    {
        base.Init();
        for (int i = 0; i < objects.Count; ++i)
        {
            GameObject go = objects[i];
            if (go == null)
                continue;
            Renderer[] renderers = go.GetComponentsInChildren<Renderer>(true);
            renderersByObject[go] = renderers;
            foreach (Renderer r in renderers)
                r.enabled = i < windowSize;
        }
    }
}
