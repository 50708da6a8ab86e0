// The occlusion sample counts of NormalsOcclusionFilter: the value is the pass.
public enum OcclusionSampleLevel
{
    Low = 0,
    Medium = 1,
    High = 2,
}
