using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Two components with marked methods of the same name, one of them also
    // with an unmarked one; every invocation is noted.
    public sealed class CallTargetA : MonoBehaviour
    {
        public static readonly List<string> Calls = new List<string>();

        [ObserverCall]
        void Boost(int amount)
        {
            Calls.Add("A Boost " + amount);
        }

        [ObserverCall]
        void Boost(object amount)
        {
            Calls.Add("A Boost object " + amount);
        }
    }

    public sealed class CallTargetB : CachedComponentBehaviour
    {
        [ObserverCall]
        public void Boost(int amount)
        {
            CallTargetA.Calls.Add("B Boost " + amount);
        }

        public void Brake(int amount)
        {
            CallTargetA.Calls.Add("B Brake " + amount);
        }
    }

    public sealed class RecordingEventReceiver : IRemoteEventReceiver
    {
        public readonly List<string> Received = new List<string>();

        public void Receive(string eventName, object[] values)
        {
            Received.Add(eventName + ":" + string.Join(",", values));
        }
    }

    // A byte transport core whose sends are kept, installed as the Bluetooth
    // mode's transport; scene objects made here go at the end.
    public class NetworkFixture
    {
        protected readonly List<KeyValuePair<byte[], int>> sent = new List<KeyValuePair<byte[], int>>();
        protected ByteTransportCore core;
        readonly List<GameObject> made = new List<GameObject>();

        [SetUp]
        public void BeginNetwork()
        {
            sent.Clear();
            CallTargetA.Calls.Clear();
            RemoteEventName.Clear();
            core = new ByteTransportCore((bytes, mode) => sent.Add(new KeyValuePair<byte[], int>(bytes, mode)));
            NetTransports.Install(MultiplayerMode.Bluetooth, () => core, observer => core.Observers.Unregister(observer));
            MultiplayerState.Release();
            MultiplayerState.Claim(MultiplayerMode.Bluetooth);
            LogProbe.LogStart();
        }

        [TearDown]
        public void EndNetwork()
        {
            foreach (GameObject gameObject in made)
                if (gameObject != null)
                    Object.Destroy(gameObject);
            made.Clear();
            Frames.Run(1);
            LogProbe.LogStop();
            NetTransports.Uninstall(MultiplayerMode.Bluetooth);
            MultiplayerState.Release();
            RemoteEventName.Clear();
        }

        // A started observer with the id, bound to the core and entered in its
        // table by its start.
        protected NetObserver Observer(int id, bool local = true, int idMode = 0, bool receivesState = true)
        {
            var gameObject = new GameObject("networked " + id);
            made.Add(gameObject);
            var observer = gameObject.AddComponent<NetObserver>();
            observer.idMode = idMode;
            observer.ReceivesState = receivesState;
            observer.SetIsLocal(local);
            observer.SetNetworkId(id);
            observer.BindTransport();
            Frames.Run(1);
            return observer;
        }

        protected static void ClearLog()
        {
            LogProbe.LogStop();
            LogProbe.LogStart();
        }

        protected int SentOf(byte type)
        {
            int count = 0;
            foreach (var message in sent)
                if (message.Key.Length > 0 && message.Key[0] == type)
                    ++count;
            return count;
        }

        protected static int LogsOf(int logType)
        {
            int count = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == logType)
                    ++count;
            return count;
        }

        protected const int Error = 0;
        protected const int Warning = 2;
    }
}
