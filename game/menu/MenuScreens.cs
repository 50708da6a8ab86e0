using OrvexEngine;

public static class MenuScreens
{
    public static IMenuScreen On(GameObject target)
    {
        return target != null ? target.GetComponent(typeof(IMenuScreen)) as IMenuScreen : null;
    }

    // A screen reference whose object was destroyed counts as none.
    public static bool Alive(IMenuScreen screen)
    {
        var component = screen as Component;
        return component != null;
    }

    // The first screen on an ancestor of the transform (its parent first).
    public static IMenuScreen FindInParents(Transform from)
    {
        for (Transform t = from != null ? from.parent : null; t != null; t = t.parent)
        {
            IMenuScreen screen = On(t.gameObject);
            if (screen != null)
                return screen;
        }
        return null;
    }
}
