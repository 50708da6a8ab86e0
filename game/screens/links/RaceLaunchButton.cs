using OrvexEngine;

// A menu button that asks the menu's launch panel for a race: its press
// sends the launch request with the level it names (none: the race of the
// selected content), which the panel answers with its notice and the race.
public class RaceLaunchButton : MonoBehaviour
{
    public MenuButton button;
    public string level = string.Empty;

    public void Start()
    {
        if (button == null)
            button = GetComponent<MenuButton>();
        if (button == null)
        {
            Debug.LogError("RaceLaunchButton: " + name + " has no menu button");
            return;
        }
        button.onFire -= OnPressed;
        button.onFire += OnPressed;
    }

    public void OnPressed(MenuButton pressed)
    {
        string asked = level ?? string.Empty;
        Debug.Log("RaceLaunchButton: " + name + " asks for the race of " + (asked.Length > 0 ? asked : "the selected content"));
        EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, asked);
    }

    public void OnDestroy()
    {
        if (button != null)
            button.onFire -= OnPressed;
    }
}
