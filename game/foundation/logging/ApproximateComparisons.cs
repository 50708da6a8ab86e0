using System;
using OrvexEngine;

namespace WyndleUtils
{
    // Tolerance comparisons; all strict. The vector forms compare the squared
    // distance with the tolerance as given.
    public static class ApproximateComparisons
    {
        public static bool ApproximatelyEqual(Vector3 a, Vector3 b, float tolerance)
        {
            return (a - b).sqrMagnitude < tolerance;
        }

        public static bool ApproximatelyEqual(Vector2 a, Vector2 b, float tolerance)
        {
            return (a - b).sqrMagnitude < tolerance;
        }

        // By the angle between the rotations in degrees; q and -q are one rotation.
        public static bool ApproximatelyEqual(Quaternion a, Quaternion b, float tolerance)
        {
            return Quaternion.Angle(a, b) < tolerance;
        }

        public static bool ApproximatelyEqual(float a, float b, float tolerance)
        {
            return Math.Abs(a - b) < tolerance;
        }
    }
}
