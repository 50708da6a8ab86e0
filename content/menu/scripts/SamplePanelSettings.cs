using OrvexEngine;

namespace Sample
{
    // The settings panel and the question it may ask: music and sound on or
    // off (saved at once) and the options screen's reset of progress, which
    // asks first.
    public sealed partial class SamplePanel
    {
        SettingsScreen settings;
        TextMesh music;
        TextMesh sound;

        void BuildSettings()
        {
            Transform frame = Frame("settings_title", 260f, 226f);
            GameObject screen = SampleWidgets.Part("options screen", frame, 0f, 0f);
            settings = screen.AddComponent<SettingsScreen>();
            music = OptionRow(frame, "music", 45f, () => Toggle(true));
            sound = OptionRow(frame, "sound", 5f, () => Toggle(false));
            MenuButton reset = SampleWidgets.Button("reset", frame, SampleTexts.Get("settings_reset"), 0f, -35f, 170f, 28f,
                                                    SampleWidgets.Plain);
            reset.onFire = b => settings.OnResetButton(null);
            CloseButton(frame, -75f);
            ShowOptions();
        }

        TextMesh OptionRow(Transform frame, string name, float y, System.Action toggled)
        {
            SampleWidgets.Label(name, frame, SampleTexts.Get("settings_" + name), -55f, y, 14, Color.white);
            MenuButton button = SampleWidgets.Button(name + " toggle", frame, string.Empty, 60f, y, 80f, 28f, SampleWidgets.Plain);
            button.onFire = b => toggled();
            return button.GetComponentInChildren<TextMesh>();
        }

        static void Toggle(bool isMusic)
        {
            OptionsRecord options = SaveManager.Options;
            if (isMusic)
                options.SetOptionA(options.OptionA == 1 ? 0 : 1);
            else
                options.SetOptionB(options.OptionB == 1 ? 0 : 1);
            SaveManager.SaveOptions();
            Debug.Log(SampleBoot.Prefix + " options music " + options.OptionA + ", sound " + options.OptionB);
        }

        void ShowOptions()
        {
            OptionsRecord options = SaveManager.Options;
            SampleWidgets.SetText(music, OnOff(options.OptionA), 0f, 0f);
            SampleWidgets.SetText(sound, OnOff(options.OptionB), 0f, 0f);
        }

        static string OnOff(int option)
        {
            return SampleTexts.Get(option == 1 ? "settings_on" : "settings_off");
        }

        void BuildQuestion()
        {
            Transform frame = Frame(null, 240f, 90f);
            text = SampleWidgets.Label("text", frame, string.Empty, 0f, 12f, 12, Color.white);
            MenuButton yes = SampleWidgets.Button("yes", frame, SampleTexts.Get("question_yes"), -55f, -22f, 90f, 28f, SampleWidgets.Go);
            yes.onFire = b => Close(Result(AcceptResult));
            MenuButton no = SampleWidgets.Button("no", frame, SampleTexts.Get("question_no"), 55f, -22f, 90f, 28f, SampleWidgets.Muted);
            no.onFire = b => Close(Result(CancelResult));
        }

        public void LateUpdate()
        {
            if (music != null)
                ShowOptions();
        }
    }
}
