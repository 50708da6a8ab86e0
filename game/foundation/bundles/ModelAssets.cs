using OrvexEngine;

public static class ModelAssets
{
    // The textures and materials of a model's renderers stay in memory after
    // its bundle unloads unless they are unloaded one by one.
    public static void UnloadMaterials(GameObject model)
    {
        if (model == null)
            return;
        foreach (Renderer renderer in model.GetComponentsInChildren<Renderer>(true))
        {
            foreach (Material material in renderer.sharedMaterials)
            {
                if (material == null)
                    continue;
                if (material.mainTexture != null)
                    Resources.UnloadAsset(material.mainTexture);
                Resources.UnloadAsset(material);
            }
        }
    }
}
