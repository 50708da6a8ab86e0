using OrvexEngine;

namespace Sample
{
    // Lays out the game's comparison panel on the save conflict popup
    // ("Popups/SaveConflict"): this device's save on the left, the cloud's on
    // the right, each with its three numbers and when it was saved, and a
    // button under each side that chooses it.
    public sealed class SampleSaveConflictLayout : MonoBehaviour
    {
        static readonly string[] RowKeys = { "save_conflict_row_1", "save_conflict_row_2", "save_conflict_row_3" };

        public void Awake()
        {
            ProgressComparisonPanel panel = GetComponent<ProgressComparisonPanel>();
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, 300f, 200f, SampleWidgets.Panel);
            SampleWidgets.Label("title", frame, SampleTexts.Get("save_conflict_title"), 0f, 82f, 16, SampleWidgets.Gold);
            Side(frame, -75f, "save_conflict_device", panel.leftTextFields, out panel.leftMomentTextA, out panel.leftMomentTextB);
            Side(frame, 75f, "save_conflict_cloud", panel.rightTextFields, out panel.rightMomentTextA,
                 out panel.rightMomentTextB);
            Choice(panel, frame, -75f, "save_conflict_keep_device", ProgressComparisonPanel.FirstChoiceResult);
            Choice(panel, frame, 75f, "save_conflict_keep_cloud", ProgressComparisonPanel.SecondChoiceResult);
            Debug.Log(SampleBoot.Prefix + " panel save conflict opened");
        }

        static void Side(Transform frame, float x, string titleKey, LocalizedTextMesh[] fields, out LocalizedTextMesh momentA,
                         out LocalizedTextMesh momentB)
        {
            SampleWidgets.Label("side", frame, SampleTexts.Get(titleKey), x, 58f, 13, Color.white);
            for (int i = 0; i < fields.Length && i < RowKeys.Length; ++i)
            {
                float y = 36f - 18f * i;
                SampleWidgets.Label("row", frame, SampleTexts.Get(RowKeys[i]), x - 30f, y, 11, SampleWidgets.Gold);
                fields[i] = SampleMissions.Text("value", frame, x + 35f, y, 11, Color.white);
            }
            momentA = SampleMissions.Text("date", frame, x, -22f, 11, Color.white);
            momentB = SampleMissions.Text("time", frame, x, -38f, 11, Color.white);
        }

        static void Choice(ProgressComparisonPanel panel, Transform frame, float x, string textKey, string result)
        {
            MenuButton choose = SampleWidgets.Button(result, frame, SampleTexts.Get(textKey), x, -72f, 130f, 28f,
                                                     SampleWidgets.Go);
            choose.onFire = b => panel.Close(SamplePanel.Result(result));
        }
    }
}
