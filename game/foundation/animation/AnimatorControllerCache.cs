using System;
using System.Collections.Generic;
using OrvexEngine;
using Object = OrvexEngine.Object;

// Animator controllers loaded from the resources once per name and shared by
// every animator that asks. A missing controller is not remembered, so each
// request for it tries again (and logs).
public static class AnimatorControllerCache
{
    const string ControllerTypeName = "RuntimeAnimatorController";

    static readonly Dictionary<string, Object> cache = new Dictionary<string, Object>();
    // Loads a resource by name; replaceable so the resource side can be stood in for.
    public static Func<string, Object> Load = Resources.Load;

    public static Object Get(string name)
    {
        Object controller;
        if (cache.TryGetValue(name, out controller))
            return controller;
        controller = Load(name);
        if (controller == null || !IsController(controller))
        {
            Debug.LogError("AnimatorControllerCache: no animator controller named " + name);
            return null;
        }
        cache[name] = controller;
        return controller;
    }

    // Gives the animator the named controller; it keeps its own when there is none.
    public static void SetController(Component animator, string name)
    {
        Object controller = Get(name);
        if (controller == null)
            return;
        System.Reflection.PropertyInfo property = animator.GetType().GetProperty("runtimeAnimatorController");
        if (property != null)
            property.SetValue(animator, controller, null);
    }

    static bool IsController(Object candidate)
    {
        for (Type type = candidate.GetType(); type != null; type = type.BaseType)
            if (type.Name == ControllerTypeName)
                return true;
        return false;
    }
}
