using OrvexEngine;

// One background image of a face with the settings its layer takes as they are.
[System.Serializable]
public sealed class LayerImage
{
    public Texture texture;
    public bool visible;
    public float alpha = 1.0f;
    public float settingA;
    public float settingB = 1.0f;
    public float settingC = 1.0f;
}
