// The front end as taking the cloud's copy of the progress sees it: the
// menu's screens were built from the progress given up, so the menu is
// built again.
public interface IMenuReload
{
    // False when there is no front end to load the menu with.
    bool ReloadMenu();
}
