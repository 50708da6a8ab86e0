namespace OrvexEngine
{
    // Sends mouse messages to what the pointer is over; filled in by the GUI layer.
    internal class SendMouseEvents
    {
        private static void DoSendMouseEvents(int mouseUsed, int skipRTCameras)
        {
        }
    }
}
