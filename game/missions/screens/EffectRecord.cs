using OrvexEngine;

// One effect of an effect view: a start and an end sequence, a particle burst,
// an object shown and a part hidden, a follow-up sequence and a last object.
public class EffectRecord
{
    public SequencePlayer mainPlayer;
    public ParticleSystem particles;
    public GameObject showObject;
    public Component hidePart;
    public SequencePlayer followPlayer;
    public GameObject finalObject;
    public bool playing;
}
