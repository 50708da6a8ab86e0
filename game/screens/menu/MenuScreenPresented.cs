using System;
using OrvexEngine;

// What the menu's navigator asks of the screens it presents: a screen
// loaded by name shows, appears, hides and hands its buttons' commands on.
public partial class MenuScreen : IMenuScreen
{
    public const int ControllerCommandLimit = 100;

    public ItemCarousel Carousel { get; set; }

    public virtual void Appear()
    {
        gameObject.SetActive(true);
        foreach (SequencePlayer element in elements)
        {
            if (element != null && element.gameObject.activeInHierarchy)
                element.PlayByName(sequenceName, true);
        }
    }

    // The navigator waits for the returned routine before it shows the next screen.
    Coroutine IMenuScreen.Hide()
    {
        if (!IsActive)
            return null;
        PlayElementsHide();
        MenuControllerServices services = MenuControllerServices.Current;
        MonoBehaviour runner = services != null && services.Host != null ? services.Host : PersistentCoroutineHost.Get();
        return runner.StartCoroutine(DeactivateAfter(hideDuration));
    }

    public virtual void RestoreInputGate()
    {
        RestoreTouchInput();
    }

    // Codes below the limit are the controller's; the others start this
    // screen's routine of the command's name while touch is open: the name
    // the controller's commands give it, else the game's own.
    public void SendCommand(int command, object argument)
    {
        MenuControllerServices services = MenuControllerServices.Current;
        if (command < ControllerCommandLimit)
        {
            if (services != null)
                services.StartCommand(command, argument);
            return;
        }
        if (!TouchQuery.TouchEnabled)
            return;
        if (command == (int)MenuCommand.ShowPage || command == (int)MenuCommand.PageBack)
        {
            ForwardToPages(command, argument);
            return;
        }
        string routine = services != null && services.Commands != null ? Enum.GetName(services.Commands, command) : null;
        if (routine == null)
            routine = Enum.GetName(typeof(MenuCommand), command);
        if (routine == null)
        {
            Debug.LogError("MenuScreen: no routine for command " + command);
            return;
        }
        StartCoroutine(routine, argument);
    }

    void ForwardToPages(int command, object argument)
    {
        PageNavigator pages = GetComponent<PageNavigator>();
        if (pages == null)
        {
            Debug.LogError("MenuScreen: " + name + " has no page navigator for command " + command);
            return;
        }
        if (command == (int)MenuCommand.ShowPage)
            pages.ShowPageArgs(argument as string[]);
        else
            pages.GoBack();
    }
}
