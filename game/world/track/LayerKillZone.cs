using OrvexEngine;

// Switches off the parent object of whatever of the sensed layer enters it.
public class LayerKillZone : MonoBehaviour
{
    public void OnTriggerEnter(Collider other)
    {
        if (other == null || other.gameObject.layer != TrackLayers.Sensed)
            return;
        Transform parent = other.transform.parent;
        Debug.Log("LayerKillZone: switched off " + (parent != null ? parent.name : other.name));
        if (parent != null)
            parent.gameObject.SetActive(false);
    }
}
