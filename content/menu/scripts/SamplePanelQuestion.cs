using OrvexEngine;

namespace Sample
{
    // The question panel: its text (the second argument) with yes and no.
    public sealed partial class SamplePanel
    {
        void BuildQuestion()
        {
            Transform frame = Frame(null, 240f, 90f);
            text = SampleWidgets.Label("text", frame, string.Empty, 0f, 12f, 12, Color.white);
            MenuButton yes = SampleWidgets.Button("yes", frame, SampleTexts.Get("question_yes"), -55f, -22f, 90f, 28f, SampleWidgets.Go);
            yes.onFire = b => Close(Result(AcceptResult));
            MenuButton no = SampleWidgets.Button("no", frame, SampleTexts.Get("question_no"), 55f, -22f, 90f, 28f, SampleWidgets.Muted);
            no.onFire = b => Close(Result(CancelResult));
        }
    }
}
