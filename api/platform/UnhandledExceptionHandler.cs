using System;

namespace OrvexEngine
{
    // Reports exceptions that no script caught.
    public static class UnhandledExceptionHandler
    {
        private static void RegisterUECatcher()
        {
            AppDomain.CurrentDomain.UnhandledException += HandleUnhandledException;
        }

        private static void HandleUnhandledException(object sender, UnhandledExceptionEventArgs args)
        {
            Exception e = args.ExceptionObject as Exception;
            if (e != null)
                PrintException("Unhandled Exception: ", e);
        }

        private static void PrintException(string title, Exception e)
        {
            Console.Error.WriteLine(title + e.ToString());
            if (e.InnerException != null)
                PrintException("Inner Exception: ", e.InnerException);
        }
    }
}
