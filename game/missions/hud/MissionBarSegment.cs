using OrvexEngine;

// One segment of the race mission bar, filled in the scene.
[System.Serializable]
public sealed class MissionBarSegment
{
    public LocalizedTextMesh targetLabel;
    public SlicedSprite bar;
    public Component endMarker;
    public GameObject reachedMarker;
    public ParticleSystem revealEffect;
    public SequencePlayer finishSequence;
    public SequencePlayer revealSequence;
    public GameObject doneMarker;
    public MissionData mission;
    public bool revealed;
    public float targetFill;
    public float shownFill;
    public float length;
}
