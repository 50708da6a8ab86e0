using OrvexEngine;

namespace Sample
{
    // Lays out the game's options panel on its popup: music and sound, each
    // an icon sprite of the game's toolkit and a button whose display shows
    // on or off, the reset of progress (asked
    // first) and close. The texts are keys of the string table, so they
    // follow the language. Logs each change of the two options the panel
    // makes, for the tests.
    public sealed class SampleOptionsLayout : MonoBehaviour
    {
        const float IconSize = 22f;
        // The images of OptionsPanel's icon sprites in the order of IconNames.
        public Texture2D[] iconTextures = new Texture2D[0];
        public Material iconMaterial;
        public Mesh iconMesh;
        static readonly string[] IconNames = {
            OptionsPanel.OptionAOnSprite, OptionsPanel.OptionAOffSprite, OptionsPanel.OptionBOnSprite,
            OptionsPanel.OptionBOffSprite,
        };
        OptionsPanel panel;
        int shownA = -1;
        int shownB = -1;

        public void Awake()
        {
            panel = GetComponent<OptionsPanel>();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 260f, 226f, SampleWidgets.Panel);
            Text("title", frame, "settings_title", 0f, 95f, 18, SampleWidgets.Gold);
            panel.optionAButton = OptionRow(frame, "music", 45f, out panel.optionASwitch);
            panel.optionBButton = OptionRow(frame, "sound", 5f, out panel.optionBSwitch);
            SpriteCollection icons = gameObject.AddComponent<SpriteCollection>();
            icons.names = IconNames;
            icons.textures = iconTextures;
            panel.optionAIcon = Icon("music icon", frame, icons, 45f);
            panel.optionBIcon = Icon("sound icon", frame, icons, 5f);
            MenuButton reset = SampleWidgets.Button("reset", frame, string.Empty, 0f, -35f, 170f, 28f, SampleWidgets.Plain);
            Text("reset label", reset.transform, "settings_reset", 0f, 0f, 14, Color.white);
            reset.onFire = b => panel.OnResetClicked();
            MenuButton close = SampleWidgets.Button("close", frame, string.Empty, 0f, -75f, 100f, 28f, SampleWidgets.Muted);
            Text("close label", close.transform, "panel_close", 0f, 0f, 14, Color.white);
            close.onFire = b => panel.Close(SamplePanel.Result(MenuPanel.AcceptResult));
            Debug.Log(SampleBoot.Prefix + " panel settings opened");
        }

        static MenuButton OptionRow(Transform frame, string name, float y, out TwoStateDisplay display)
        {
            Text(name, frame, "settings_" + name, -55f, y, 14, Color.white);
            MenuButton button = SampleWidgets.Button(name + " toggle", frame, string.Empty, 60f, y, 80f, 28f, SampleWidgets.Plain);
            display = button.gameObject.AddComponent<TwoStateDisplay>();
            display.objectForOne = Text("on", button.transform, "settings_on", 0f, 0f, 14, Color.white).gameObject;
            display.objectOtherwise = Text("off", button.transform, "settings_off", 0f, 0f, 14, Color.white).gameObject;
            return button;
        }

        // Each icon its own material: a sprite sets its image on it.
        ToolkitSprite Icon(string name, Transform frame, SpriteCollection icons, float y)
        {
            GameObject icon = SampleWidgets.Part(name, frame, -105f, y);
            icon.transform.localPosition = new Vector3(-105f, y, -1f);
            icon.transform.localScale = new Vector3(IconSize, IconSize, 1f);
            icon.AddComponent<MeshFilter>().sharedMesh = iconMesh;
            icon.AddComponent<MeshRenderer>().sharedMaterial = new Material(iconMaterial);
            ToolkitSprite sprite = icon.AddComponent<ToolkitSprite>();
            sprite.collection = icons;
            return sprite;
        }

        static LocalizedTemplateText Text(string name, Transform parent, string key, float x, float y, int size, Color colour)
        {
            TextMesh label = SampleWidgets.Label(name, parent, string.Empty, x, y, size, colour);
            LocalizedTemplateText text = label.gameObject.AddComponent<LocalizedTemplateText>();
            text.SetKey(key);
            return text;
        }

        public void LateUpdate()
        {
            OptionsRecord options = SaveManager.Options;
            if (shownA >= 0 && (options.OptionA != shownA || options.OptionB != shownB))
                Debug.Log(SampleBoot.Prefix + " options music " + options.OptionA + ", sound " + options.OptionB);
            shownA = options.OptionA;
            shownB = options.OptionB;
        }
    }
}
