public delegate void ErrorReceivedCallback(string url, string message);
