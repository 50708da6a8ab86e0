#if DEVELOPMENT_BUILD
using System.Collections.Generic;
using OrvexEngine;

// Signs in to Game Center, loads the friends and lists what the manager
// knows of each player.
public class GameCenterTestPanel : MonoBehaviour
{
    public const string SignInCaption = "Sign in";
    public const string FriendsCaption = "Load friends";
    public const string DashboardCaption = "Open Game Center";
    public const string NoManagerText = "No Game Center manager in the scene";

    Vector2 scroll;

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        GameCenterManager manager = GameCenterManager.Instance;
        if (manager == null)
        {
            gui.Label(NoManagerText);
            return;
        }
        if (manager.IsAuthenticated)
        {
            DrawPlayer(gui, manager.LocalPlayer);
            if (gui.Button(FriendsCaption))
                manager.LoadFriends();
        }
        else if (gui.Button(SignInCaption))
            manager.SignIn();

        scroll = gui.BeginScrollView(scroll);
        List<GameCenterPlayer> friends = manager.CopyFriends();
        foreach (GameCenterPlayer friend in friends)
            DrawPlayer(gui, friend);
        gui.EndScrollView();

        if (gui.Button(DashboardCaption))
            manager.OpenDashboard();
    }

    // A player not yet reported by the plug-in has no entry to show.
    static void DrawPlayer(IDevLayout gui, SocialPlayer player)
    {
        if (player == null)
            return;
        gui.Label("Id: " + player.Id);
        gui.Label("Alias: " + player.Name);
        gui.Label("Score: " + player.Score);
        gui.Label("Photo: " + (player.Picture != null ? "yes" : "no"));
    }
}
#endif
