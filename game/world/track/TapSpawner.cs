using OrvexEngine;

// Spawns its prefab once per tap or press of the Space key.
public class TapSpawner : BaseBehaviour
{
    public GameObject prefab;
    public bool pressed;

    public void Update()
    {
        bool touching = Input.touchCount > 0;
        if (!pressed && (touching || Input.GetKeyDown(KeyCode.Space)))
        {
            pressed = true;
            if (prefab != null)
                Instantiate(prefab);
        }
        if (pressed && !(touching && Input.GetKey(KeyCode.Space)))
            pressed = false;
    }
}
