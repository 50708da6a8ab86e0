using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace OrvexEngine
{
    // Turns managed stack traces and exception chains into the log's text.
    // Native code calls SetProjectFolder, ExtractStackTrace,
    // ExtractStringFromExceptionInternal and PostprocessStacktrace by name.
    public static class StackTraceUtility
    {
        private static string projectFolder = "";

        private static readonly string[] SystemFramePrefixes =
        {
            "OrvexEngine.Debug:",
            "OrvexEngine.StackTraceUtility:",
            "OrvexEngine.Application:CallLogCallback",
            "OrvexEngine.SetupCoroutine",
            "System.Reflection.MonoMethod:",
            "System.Reflection.RuntimeMethodInfo:",
        };

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder;
        }

        public static string ExtractStackTrace()
        {
            return ExtractFormattedStackTrace(new StackTrace(1, true));
        }

        public static string ExtractStringFromException(object exception)
        {
            string message, stackTrace;
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + "\n" + stackTrace;
        }

        internal static void ExtractStringFromExceptionInternal(object exceptiono, out string message, out string stackTrace)
        {
            if (exceptiono == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");
            Exception exception = exceptiono as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception");

            StringBuilder builder = new StringBuilder(exception.StackTrace == null ? 512 : exception.StackTrace.Length * 2);
            message = "";
            string text = "";
            while (exception != null)
            {
                string trace = exception.StackTrace ?? "";
                text = text.Length == 0 ? trace : trace + "\n" + text;

                string name = exception.GetType().Name;
                string own = exception.Message == null ? "" : exception.Message.Trim();
                if (own.Length != 0)
                    name = name + ": " + own;
                message = name;
                if (exception.InnerException != null)
                    text = "Rethrow as " + name + "\n" + text;
                exception = exception.InnerException;
            }
            builder.Append(text + "\n");
            builder.Append(ExtractFormattedStackTrace(new StackTrace(1, true)));
            stackTrace = builder.ToString();
        }

        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return String.Empty;

            string[] lines = oldString.Split('\n');
            StringBuilder builder = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line.StartsWith("in "))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith("OrvexEngine.SetupCoroutine:InvokeMember"))
                    break;
                if (stripEngineInternalInformation && i < lines.Length - 1 && IsSystemStacktraceType(line))
                {
                    if (IsSystemStacktraceType(lines[i + 1]))
                        continue;
                    int args = line.IndexOf(" (at");
                    if (args != -1)
                        line = line.Substring(0, args);
                }
                if (line.IndexOf("(wrapper managed-to-native)") != -1
                    || line.IndexOf("(wrapper delegate-invoke)") != -1
                    || line.IndexOf("at <0x00000> <unknown method>") != -1)
                    continue;
                if (stripEngineInternalInformation && line.StartsWith("[") && line.EndsWith("]"))
                    continue;
                if (line.StartsWith("at "))
                    line = line.Remove(0, 3);

                int offset = line.IndexOf(" [0x");
                int close = offset == -1 ? -1 : line.IndexOf("]", offset);
                if (close != -1)
                    line = line.Remove(offset, close - offset + 1);

                // Frames of assemblies without debugging symbols name no file.
                int unknownFile = line.IndexOf(" in <");
                if (unknownFile != -1 && line.EndsWith(">:0"))
                    line = line.Substring(0, unknownFile).TrimEnd();
                if (projectFolder.Length != 0)
                    line = line.Replace(projectFolder, "");
                line = line.Replace('\\', '/');

                int location = line.LastIndexOf(" in ");
                if (location != -1)
                {
                    line = line.Remove(location, 4);
                    line = line.Insert(location, " (at ");
                    line = line.TrimEnd() + ")";
                }
                builder.Append(line + "\n");
            }
            return builder.ToString();
        }

        internal static bool IsSystemStacktraceType(object name)
        {
            string line = (string)name;
            foreach (string prefix in SystemFramePrefixes)
            {
                if (line.StartsWith(prefix))
                    return true;
            }
            return false;
        }

        internal static string ExtractFormattedStackTrace(StackTrace stackTrace)
        {
            StringBuilder builder = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;

                // Every log entry formats its stack: pieces are appended, not joined first.
                string ns = type.Namespace;
                if (ns != null && ns.Length != 0)
                    builder.Append(ns).Append('.');
                builder.Append(type.Name).Append(':').Append(method.Name).Append('(');
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        builder.Append(", ");
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(')');

                string file = frame.GetFileName();
                if (file != null && !(type.Name == "Debug" && type.Namespace == "OrvexEngine"))
                {
                    if (projectFolder.Length != 0 && file.StartsWith(projectFolder))
                        file = file.Substring(projectFolder.Length);
                    builder.Append(" (at ").Append(file).Append(':').Append(frame.GetFileLineNumber()).Append(')');
                }
                builder.Append('\n');
            }
            return builder.ToString();
        }
    }
}
