public delegate void DataReceivedCallback(string url);
