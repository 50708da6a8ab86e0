using System.Collections.Generic;
using OrvexEngine;

// Tints the renderers below it with the colour of the object that enters
// it: the renderers are collected each time the race session has loaded
// the race; an entering collider whose object name holds the fixed text
// gives its colour.
public class TintZone : BaseBehaviour
{
    public const string NameFragment = "Tint";
    public const string ColorProperty = "_Color";

    public GameObject sourceObject;
    public List<Renderer> renderers = new List<Renderer>();
    public TintSource colorSource;
    public Color color = Color.white;
    public bool collected;

    public override void Start()
    {
        EventBus.AddListener(RaceSessionEvents.LoadingFinished, this, p => Collect());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // Depth first, each renderer once.
    public void Collect()
    {
        renderers.Clear();
        CollectBelow(transform);
        collected = true;
    }

    void CollectBelow(Transform node)
    {
        foreach (Component found in node.GetComponents(typeof(Renderer)))
        {
            var renderer = (Renderer)found;
            if (!renderers.Contains(renderer))
                renderers.Add(renderer);
        }
        for (int i = 0; i < node.childCount; ++i)
            CollectBelow(node.GetChild(i));
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !other.gameObject.name.Contains(NameFragment))
            return;
        sourceObject = other.gameObject;
        colorSource = sourceObject.GetComponent<TintSource>();
        Apply();
    }

    void Apply()
    {
        if (renderers.Count == 0 || colorSource == null)
            return;
        color = colorSource.color;
        int tinted = 0;
        foreach (Renderer renderer in renderers)
        {
            if (renderer == null)
                continue;
            Material material = renderer.material;
            if (material != null && material.HasProperty(ColorProperty))
            {
                material.SetColor(ColorProperty, color);
                ++tinted;
            }
        }
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "TintZone: {0} tints {1} of the {2} renderers of {3} ({4:0.00}, {5:0.00}, {6:0.00})",
                                sourceObject != null ? sourceObject.name : "nothing", tinted, renderers.Count, name,
                                color.r, color.g, color.b));
    }
}
