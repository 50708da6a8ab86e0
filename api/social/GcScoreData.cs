using System;
using System.Runtime.InteropServices;
using OrvexEngine.SocialPlatforms.Impl;

namespace OrvexEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    public struct GcScoreData
    {
        public string m_Category;
        public int m_ValueLow;
        public int m_ValueHigh;
        public int m_Date; // seconds since 1970-01-01 00:00:00
        public string m_FormattedValue;
        public string m_PlayerID;
        public int m_Rank;

        public Score ToScore()
        {
            DateTime date = new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_Date);
            long value = ((long)m_ValueHigh << 32) + (uint)m_ValueLow;
            return new Score(m_Category, value, m_PlayerID, date, m_FormattedValue, m_Rank);
        }
    }
}
