using OrvexEngine;

// A stand-alone meter: a level between 0 and 1 drawn as a sliced sprite's
// height; level 0 or below hides the meter.
public class LevelMeter : BaseBehaviour
{
    public SlicedSprite bar;
    public float minHeight;
    public float maxHeight;
    public float heightRange = -1f;

    // Computed once; later height changes keep the first range.
    public float GetHeightRange()
    {
        if (heightRange == -1f)
            heightRange = maxHeight - minHeight;
        return heightRange;
    }

    public void SetLevel(float level)
    {
        if (bar != null)
            bar.SetDimensions(bar.width, minHeight + GetHeightRange() * level);
        GameObject own = gameObject;
        if (level > 0f)
        {
            if (!own.activeSelf)
                own.SetActive(true);
        }
        else
        {
            own.SetActive(false);
        }
    }
}
