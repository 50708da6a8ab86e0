using OrvexEngine;

// The atmosphere a globe face brings: fog, backdrop tint, background images
// and the particle effect's height and rate.
[System.Serializable]
public sealed class EnvironmentPreset
{
    public LayerImage imageA;
    public LayerImage imageB;
    public Color spriteColor = new Color(1f, 1f, 1f, 1f);
    public Color fogColor = new Color(1f, 1f, 1f, 1f);
    public float fogDensity = 0.01f;
    public float fogStart = 20f;
    public float fogEnd = 33f;
    public int fogMode = 1;
    public float particleHeight;
    public float emissionRate = 1.0f;
}
