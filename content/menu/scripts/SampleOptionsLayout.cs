using OrvexEngine;

namespace Sample
{
    // Lays out the game's options panel on its popup: music and sound, each
    // an icon sprite of the game's toolkit and a button whose display shows
    // on or off, the reset of progress (asked first) and close. The texts
    // are keys of the string table, so they follow the language. Logs each
    // change of the two options the panel makes, for the tests.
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
            SpriteCollection icons = gameObject.AddComponent<SpriteCollection>();
            icons.names = IconNames;
            icons.textures = iconTextures;
            LinearLayout layout = Rows(frame);
            Transform rows = layout.transform;
            Transform music = SampleWidgets.Part("1 music", rows, 0f, 0f).transform;
            panel.optionAButton = OptionRow(music, "music", out panel.optionASwitch);
            panel.optionAIcon = Icon("music icon", music, icons);
            Transform sound = SampleWidgets.Part("2 sound", rows, 0f, 0f).transform;
            panel.optionBButton = OptionRow(sound, "sound", out panel.optionBSwitch);
            panel.optionBIcon = Icon("sound icon", sound, icons);
            MenuButton reset = WideButton(rows, "3 reset", "reset", "settings_reset", 170f, SampleWidgets.Plain);
            reset.onFire = b => panel.OnResetClicked();
            MenuButton close = WideButton(rows, "4 close", "close", "panel_close", 100f, SampleWidgets.Muted);
            close.onFire = b => panel.Close(SamplePanel.Result(MenuPanel.AcceptResult));
            layout.dirty = true;
            layout.Layout();
            Debug.Log(SampleBoot.Prefix + " panel settings opened");
        }

        // The game's linear layout stacks the rows downwards, 40 apart, from the first row's line.
        static LinearLayout Rows(Transform frame)
        {
            var rows = SampleWidgets.Part("rows", frame, 0f, 45f).AddComponent<LinearLayout>();
            rows.axis = 1;
            rows.direction = -1;
            rows.step = 40f;
            return rows;
        }

        static MenuButton OptionRow(Transform row, string name, out TwoStateDisplay display)
        {
            Text(name, row, "settings_" + name, -55f, 0f, 14, Color.white);
            MenuButton button = SampleWidgets.Button(name + " toggle", row, string.Empty, 60f, 0f, 80f, 28f, SampleWidgets.Plain);
            display = button.gameObject.AddComponent<TwoStateDisplay>();
            display.objectForOne = Text("on", button.transform, "settings_on", 0f, 0f, 14, Color.white).gameObject;
            display.objectOtherwise = Text("off", button.transform, "settings_off", 0f, 0f, 14, Color.white).gameObject;
            return button;
        }

        static MenuButton WideButton(Transform rows, string rowName, string name, string key, float width, Color colour)
        {
            Transform row = SampleWidgets.Part(rowName, rows, 0f, 0f).transform;
            MenuButton button = SampleWidgets.Button(name, row, string.Empty, 0f, 0f, width, 28f, colour);
            Text(name + " label", button.transform, key, 0f, 0f, 14, Color.white);
            return button;
        }

        // Each icon its own material: a sprite sets its image on it.
        ToolkitSprite Icon(string name, Transform row, SpriteCollection icons)
        {
            GameObject icon = SampleWidgets.Part(name, row, -105f, 0f);
            icon.transform.localPosition = new Vector3(-105f, 0f, -1f);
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
