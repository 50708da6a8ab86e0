using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public class ColumnLayout : LinearLayout
    {
        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            ComputeAxis(0, true);
        }

        public override void MeasureVertical() { ComputeAxis(1, true); }
        public override void ApplyHorizontal() { PlaceChildrenOnAxis(0, true); }
        public override void ApplyVertical() { PlaceChildrenOnAxis(1, true); }
    }
}
