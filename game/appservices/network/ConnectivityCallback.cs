using System.Globalization;
using OrvexEngine;

public delegate void ConnectivityCallback();
