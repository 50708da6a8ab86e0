using System.Collections;
using OrvexEngine;

// The scene's menu controller: it owns the touch channels' services, makes
// them current while it lives and dispatches the touches every frame. With
// no channel registered the services cast from the main camera on the
// default menu layer, so a bare controller serves a plain menu level.
public class MenuController : MonoBehaviour
{
    public static MenuController Instance;

    public MenuControllerServices services;

    public virtual void Awake()
    {
        Instance = this;
        services = new MenuControllerServices(this, typeof(MenuCommand));
        MenuControllerServices.Current = services;
        // The gate is static: a level left in the middle of a transition
        // or a popup would leave the new menu deaf.
        TouchQuery.TouchEnabled = true;
    }

    public virtual void Update()
    {
        services.Update(Time.deltaTime);
    }

    // The command routines, named as the menu commands below the screens' codes.
    public IEnumerator ScreenBack(object argument)
    {
        if (services.presenter != null)
            services.presenter.GoBack();
        else
            Debug.LogWarning("MenuController: no navigator to go back with");
        yield break;
    }

    public virtual void OnDestroy()
    {
        if (MenuControllerServices.Current == services)
            MenuControllerServices.Current = null;
        if (Instance == this)
            Instance = null;
    }
}
