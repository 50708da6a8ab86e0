using OrvexEngine;

// A rival model kept by the pool: the racer component of its object.
public sealed class PooledRacer
{
    public RivalRacerAnimator Racer { get; set; }

    public PooledRacer(GameObject holder)
    {
        Racer = holder.GetComponent<RivalRacerAnimator>() ?? holder.AddComponent<RivalRacerAnimator>();
    }

    public GameObject GameObject
    {
        get { return Racer != null ? Racer.gameObject : null; }
    }

    public void DestroyObject()
    {
        if (Racer != null)
            Object.Destroy(Racer.gameObject);
    }
}
