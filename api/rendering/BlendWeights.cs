namespace OrvexEngine
{
    // Bones per vertex that skinning blends.
    public enum BlendWeights
    {
        OneBone = 1,
        TwoBones = 2,
        FourBones = 4
    }
}
