using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // One local notification: made by a script to be scheduled, or a copy of
    // one the application received. Owns its native notification.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class LocalNotification
    {
        private IntPtr notificationWrapper;

        // The notification clock counts seconds from 2001-01-01 00:00:00 UTC.
        private static long referenceDateTicks;

        static LocalNotification()
        {
            referenceDateTicks = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc).Ticks;
        }

        public LocalNotification()
        {
            InitWrapper();
        }

        ~LocalNotification()
        {
            Destroy();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWrapper();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFireDate(double seconds);

        public DateTime fireDate
        {
            set { SetFireDate((double)(value.ToUniversalTime().Ticks - referenceDateTicks) / 10000000.0); }
        }

        public extern string alertBody { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool hasAction { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int applicationIconBadgeNumber { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern IDictionary userInfo { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
