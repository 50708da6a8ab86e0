#pragma once

// The animator's compiled form of a clip, as the clip carries, reads and
// writes it: poses, root-motion frames, the streamed, dense and constant key
// data with their value table, and the loop flags. Legacy clips carry a
// default record. Fixed-capacity arrays are written with their capacity as
// count; a stored count above the capacity makes the read fail.

#include <array>
#include <cstdint>
#include <vector>

namespace Orvex
{
struct MuscleFloat4
{
    float x = 0, y = 0, z = 0, w = 0;
    static const char* GetTypeString() { return "float4"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

struct MuscleXform
{
    MuscleFloat4 t;
    MuscleFloat4 q{0, 0, 0, 1};
    MuscleFloat4 s{1, 1, 1, 1};
    static const char* GetTypeString() { return "xform"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};

// N places in the record; serialized as a count and the elements.
template <class T, int N>
struct MuscleStaticVector
{
    std::array<T, N> data{};
    // Set by a read whose stored count exceeded N.
    bool overflowed = false;

    static const char* GetTypeString() { return "staticvector"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct MuscleHumanGoal
{
    MuscleXform m_X;
    float m_WeightT = 0, m_WeightR = 0;
    static const char* GetTypeString() { return "HumanGoal"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct MuscleHandPose
{
    MuscleXform m_GrabX;
    MuscleStaticVector<float, 20> m_DoFArray;
    float m_Override = 0, m_CloseOpen = 0, m_InOut = 0, m_Grab = 0;
    static const char* GetTypeString() { return "HandPose"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct MuscleHumanPose
{
    MuscleXform m_RootX;
    MuscleFloat4 m_LookAtPosition, m_LookAtWeight;
    MuscleStaticVector<MuscleHumanGoal, 4> m_GoalArray;
    MuscleHandPose m_LeftHandPose, m_RightHandPose;
    MuscleStaticVector<float, 52> m_DoFArray;
    static const char* GetTypeString() { return "HumanPose"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct MuscleValueDelta
{
    float m_Start = 0, m_Stop = 0;
    static const char* GetTypeString() { return "ValueDelta"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
};

struct MuscleValueConstant
{
    std::uint32_t m_ID = 0, m_TypeID = 0, m_Type = 10, m_Index = 0;
    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct MuscleClipData
{
    // StreamedClip
    std::vector<std::uint32_t> streamedData;
    std::uint32_t streamedCurveCount = 0;
    // DenseClip
    std::int32_t m_FrameCount = 0;
    std::uint32_t m_CurveCount = 0;
    float m_SampleRate = 0, m_BeginTime = 0;
    std::vector<float> m_SampleArray;
    // ConstantClip
    std::vector<float> constantData;
    // ValueArrayConstant
    std::vector<MuscleValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "Clip"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct ClipMuscleConstant
{
    MuscleHumanPose m_DeltaPose;
    MuscleXform m_StartX, m_LeftFootStartX, m_RightFootStartX, m_MotionStartX, m_MotionStopX;
    MuscleFloat4 m_AverageSpeed;
    MuscleClipData m_Clip;
    float m_StartTime = 0, m_StopTime = 1, m_OrientationOffsetY = 0, m_Level = 0, m_CycleOffset = 0,
          m_AverageAngularSpeed = 0;
    MuscleStaticVector<std::int32_t, 134> m_IndexArray;
    std::vector<MuscleValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false, m_LoopTime = false, m_LoopBlend = false, m_LoopBlendOrientation = false,
         m_LoopBlendPositionY = false, m_LoopBlendPositionXZ = false, m_KeepOriginalOrientation = false,
         m_KeepOriginalPositionY = true, m_KeepOriginalPositionXZ = false, m_HeightFromFeet = false;

    ClipMuscleConstant() { m_IndexArray.data.fill(-1); }

    // True when a read met a fixed-capacity array stored with too many elements.
    bool Overflowed() const;

    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

} // namespace Orvex
