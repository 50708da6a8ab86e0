// The menu's command codes: a code names the routine it starts. Codes below
// MenuScreen.ControllerCommandLimit are the menu controller's; the others
// start the routine of that name on the screen whose button sent them.
public enum MenuCommand
{
    None = 0,
    // The menu controller's: the navigator goes back to the screen it
    // showed before.
    ScreenBack = 1,
    // The continue offer screen's ways on.
    ResumeRoutine = 100,
    EndRoutine = 101,
    NoticeThenEndRoutine = 102,
    // The screen's page navigator: [page index, group name], and back.
    ShowPage = 110,
    PageBack = 111,
}
