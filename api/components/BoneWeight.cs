using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // One vertex's skinning weights. The engine stores the same 32 bytes per
    // vertex (four weights, then four bone indices), so arrays cross as blocks.
    [StructLayout(LayoutKind.Sequential)]
    public struct BoneWeight
    {
        private float m_Weight0, m_Weight1, m_Weight2, m_Weight3;
        private int m_BoneIndex0, m_BoneIndex1, m_BoneIndex2, m_BoneIndex3;

        public float weight0
        {
            get { return m_Weight0; }
            set { m_Weight0 = value; }
        }

        public float weight1
        {
            get { return m_Weight1; }
            set { m_Weight1 = value; }
        }

        public float weight2
        {
            get { return m_Weight2; }
            set { m_Weight2 = value; }
        }

        public float weight3
        {
            get { return m_Weight3; }
            set { m_Weight3 = value; }
        }

        public int boneIndex0
        {
            get { return m_BoneIndex0; }
            set { m_BoneIndex0 = value; }
        }

        public int boneIndex1
        {
            get { return m_BoneIndex1; }
            set { m_BoneIndex1 = value; }
        }

        public int boneIndex2
        {
            get { return m_BoneIndex2; }
            set { m_BoneIndex2 = value; }
        }

        public int boneIndex3
        {
            get { return m_BoneIndex3; }
            set { m_BoneIndex3 = value; }
        }

        // Weights compare as a Vector4 does, so NaN weights in the same places are equal.
        public override bool Equals(object other)
        {
            if (!(other is BoneWeight))
                return false;
            BoneWeight b = (BoneWeight)other;
            return boneIndex0.Equals(b.boneIndex0) && boneIndex1.Equals(b.boneIndex1) &&
                   boneIndex2.Equals(b.boneIndex2) && boneIndex3.Equals(b.boneIndex3) &&
                   new Vector4(weight0, weight1, weight2, weight3).Equals(
                       new Vector4(b.weight0, b.weight1, b.weight2, b.weight3));
        }

        public override int GetHashCode()
        {
            return boneIndex0 ^ (boneIndex1 << 2) ^ (boneIndex2 >> 2) ^ (boneIndex3 >> 1) ^
                   (FloatBits.Hash(weight0) << 5) ^ (FloatBits.Hash(weight1) << 4) ^
                   (FloatBits.Hash(weight2) >> 4) ^ (FloatBits.Hash(weight3) >> 3);
        }
    }
}
