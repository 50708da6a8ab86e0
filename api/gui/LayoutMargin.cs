using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // A laid-out entry's outer margin, read from its style once when the entry takes the style: layout reads
    // the margins of every entry several times per pass. A stack's padding comes as one too, from native code
    // in the order of a native offset record.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LayoutMargin
    {
        internal int left, right, top, bottom;

        internal LayoutMargin(int left, int right, int top, int bottom)
        {
            this.left = left;
            this.right = right;
            this.top = top;
            this.bottom = bottom;
        }

        internal int horizontal
        {
            get { return left + right; }
        }

        internal int vertical
        {
            get { return top + bottom; }
        }
    }
}
