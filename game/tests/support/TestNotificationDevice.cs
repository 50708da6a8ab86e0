using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // A notification store kept by the test: reminders scheduled and
    // delivered, the remote registration asked for, clears counted.
    public sealed class TestNotificationDevice : INotificationDevice
    {
        public readonly List<LocalReminder> scheduled = new List<LocalReminder>();
        public readonly List<LocalReminder> delivered = new List<LocalReminder>();
        public RemoteNotificationType requested;
        public int unregistered;
        public int remoteCleared;
        public byte[] token;
        public string error;

        public RemoteNotificationType EnabledRemoteTypes
        {
            get { return RemoteNotificationType.None; }
        }

        public void RegisterForRemote(RemoteNotificationType types)
        {
            requested = types;
        }

        public void UnregisterForRemote()
        {
            ++unregistered;
        }

        public byte[] DeviceToken
        {
            get { return token; }
        }

        public string RegistrationError
        {
            get { return error; }
        }

        public void ScheduleLocal(LocalReminder reminder)
        {
            // One firing now is delivered at once.
            if (reminder.fireDate <= GameClock.Now())
                delivered.Add(reminder);
            else
                scheduled.Add(reminder);
        }

        public int DeliveredLocalCount
        {
            get { return delivered.Count; }
        }

        public void CancelDeliveredLocal(int index)
        {
            delivered.RemoveAt(index);
        }

        public void CancelAllLocal()
        {
            scheduled.Clear();
        }

        public void ClearDeliveredLocal()
        {
            delivered.Clear();
        }

        public void ClearRemote()
        {
            ++remoteCleared;
        }
    }
}
