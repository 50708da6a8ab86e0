using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public class RowLayout : LinearLayout
    {
        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            ComputeAxis(0, false);
        }

        public override void MeasureVertical() { ComputeAxis(1, false); }
        public override void ApplyHorizontal() { PlaceChildrenOnAxis(0, false); }
        public override void ApplyVertical() { PlaceChildrenOnAxis(1, false); }
    }
}
