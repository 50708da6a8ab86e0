#if DEVELOPMENT_BUILD
// Moves the level on to its next section, behind an arming button so that
// one stray tap does not skip a section.
public class ProgressTestPanel : BaseBehaviour
{
    public const string ArmCaption = "Arm section skip";
    public const string SectionCaption = "Next section";

    bool armed;

    public bool Armed
    {
        get { return armed; }
    }

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (!armed)
        {
            if (gui.Button(ArmCaption))
                armed = true;
        }
        else if (gui.Button(SectionCaption))
            LaneServices.NotifySectionEntered();
    }
}
#endif
