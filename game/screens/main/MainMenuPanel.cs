// The panels the main menu opens; the panel modules say what each shows.
public enum MainMenuPanel
{
    Options,
    PanelA,
    PanelB,
    PanelC,
    PanelD,
    PanelE,
    PanelF,
    Shop,
}
