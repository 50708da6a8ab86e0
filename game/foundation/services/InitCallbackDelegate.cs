// Native callers pass a one-byte C bool.
public delegate void InitCallbackDelegate([System.Runtime.InteropServices.MarshalAs(System.Runtime.InteropServices.UnmanagedType.I1)] bool available);
