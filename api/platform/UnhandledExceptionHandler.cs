using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Reports exceptions that no script caught, then hands over to native code.
    public static class UnhandledExceptionHandler
    {
        // The engine calls this after each load of the script assemblies; the
        // handler is subscribed once however often, so one exception is reported once.
        private static void RegisterUECatcher()
        {
            AppDomain.CurrentDomain.UnhandledException -= HandleUnhandledException;
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        private static void HandleUnhandledException(object sender, UnhandledExceptionEventArgs args)
        {
            Exception e = args.ExceptionObject as Exception;
            if (e != null)
                PrintException("Unhandled Exception: ", e);
            NativeUnhandledExceptionHandler();
        }

        private static void PrintException(string title, Exception e)
        {
            Debug.LogError(title + e.ToString());
            if (e.InnerException != null)
                PrintException("Inner Exception: ", e.InnerException);
        }

        // Ends the process when called on the main thread; returns on any other.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void NativeUnhandledExceptionHandler();
    }
}
