// Writes the engine's internal-call registration table from the
// [MethodImpl(MethodImplOptions.InternalCall)] members of a managed assembly,
// so that the native table can never drift from the managed declarations.
//
//   mono icallgen.exe OrvexEngine.dll EngineInternalCalls.gen.cpp
//       [--function GetEngineInternalCalls] [--only types.txt] [--except types.txt]
//
// A module that owns some managed types (one per file in its api/ folder)
// gets a table of their calls alone (--only, one type name a line); the
// scripting module's table leaves the claimed types out (--except).
//
// Each internal call "Namespace.Class::Method" is bound to the native function
// Namespace_Class_Method (dots and the constructor's name become '_'), which
// the engine defines with C linkage; a missing one fails the link.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Text;

internal static class IcallGen
{
    private static int Main(string[] args)
    {
        if (args.Length < 2 || args.Length % 2 != 0)
        {
            Console.Error.WriteLine("usage: icallgen <assembly.dll> <output.cpp> [--function NAME] [--only FILE] [--except FILE]");
            return 2;
        }
        string function = "GetEngineInternalCalls";
        HashSet<string> only = null;
        HashSet<string> except = new HashSet<string>(StringComparer.Ordinal);
        for (int i = 2; i < args.Length; i += 2)
        {
            if (args[i] == "--function")
                function = args[i + 1];
            else if (args[i] == "--only")
                only = ReadTypeNames(args[i + 1]);
            else if (args[i] == "--except")
                except = ReadTypeNames(args[i + 1]);
            else
            {
                Console.Error.WriteLine("icallgen: unknown option " + args[i]);
                return 2;
            }
        }

        Assembly assembly;
        try
        {
            assembly = Assembly.LoadFrom(args[0]);
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("icallgen: cannot load " + args[0] + ": " + e.Message);
            return 1;
        }

        SortedDictionary<string, string> calls = new SortedDictionary<string, string>(StringComparer.Ordinal);
        bool ok = true;
        const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static |
                                 BindingFlags.Instance | BindingFlags.DeclaredOnly;
        HashSet<string> seen = new HashSet<string>(StringComparer.Ordinal);
        foreach (Type type in assembly.GetTypes())
        {
            if (!type.IsNested)
                seen.Add(type.Name);
            if ((only != null && !only.Contains(type.Name)) || except.Contains(type.Name))
                continue;
            List<MethodBase> members = new List<MethodBase>();
            members.AddRange(type.GetMethods(all));
            members.AddRange(type.GetConstructors(all));
            foreach (MethodBase member in members)
            {
                if ((member.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) == 0)
                    continue;
                string name = QualifiedName(type, member);
                if (type.IsNested)
                {
                    Console.Error.WriteLine("icallgen: " + type.FullName + "::" + member.Name + " is declared in a nested type; internal calls belong to top-level types");
                    ok = false;
                    continue;
                }
                if (calls.ContainsKey(name))
                {
                    Console.Error.WriteLine("icallgen: " + name + " is declared more than once; an internal call's name must be unique");
                    ok = false;
                    continue;
                }
                calls.Add(name, NativeName(type, member));
            }
        }
        if (only != null)
        {
            foreach (string name in only)
            {
                if (!seen.Contains(name))
                {
                    Console.Error.WriteLine("icallgen: " + name + " is listed but the assembly has no such type");
                    ok = false;
                }
            }
        }
        if (!ok)
            return 1;

        string text = Render(Path.GetFileName(args[0]), calls, function);
        if (File.Exists(args[1]) && File.ReadAllText(args[1]) == text)
            return 0;
        File.WriteAllText(args[1], text);
        return 0;
    }

    // The name the runtime looks up: namespace, '.', class, "::", method.
    private static string QualifiedName(Type type, MethodBase member)
    {
        string ns = type.Namespace ?? "";
        return (ns.Length == 0 ? "" : ns + ".") + type.Name + "::" + member.Name;
    }

    private static string NativeName(Type type, MethodBase member)
    {
        string ns = type.Namespace ?? "";
        string name = (ns.Length == 0 ? "" : ns + "_") + type.Name + "_" + member.Name;
        StringBuilder builder = new StringBuilder(name.Length);
        foreach (char c in name)
            builder.Append(char.IsLetterOrDigit(c) || c == '_' ? c : '_');
        return builder.ToString();
    }

    private static HashSet<string> ReadTypeNames(string path)
    {
        HashSet<string> names = new HashSet<string>(StringComparer.Ordinal);
        foreach (string line in File.ReadAllLines(path))
        {
            string name = line.Trim();
            if (name.Length != 0)
                names.Add(name);
        }
        return names;
    }

    private static string Render(string assemblyName, SortedDictionary<string, string> calls, string function)
    {
        StringBuilder s = new StringBuilder();
        s.Append("// Generated by tools/icallgen from " + assemblyName + ". Do not edit.\n");
        s.Append("#include \"engine/scripting/InternalCallTable.h\"\n\n");
        if (calls.Count != 0)
        {
            s.Append("extern \"C\"\n{\n");
            foreach (KeyValuePair<string, string> call in calls)
                s.Append("void " + call.Value + "();\n");
            s.Append("}\n\n");
        }
        s.Append("namespace Orvex\n{\nnamespace\n{\n\nconst InternalCallEntry kInternalCalls[] = {\n");
        foreach (KeyValuePair<string, string> call in calls)
            s.Append("    {\"" + call.Key + "\", reinterpret_cast<const void*>(&" + call.Value + ")},\n");
        s.Append("    {nullptr, nullptr},\n};\n\n} // namespace\n\n");
        s.Append("std::span<const InternalCallEntry> " + function + "()\n{\n");
        s.Append("    return {kInternalCalls, " + calls.Count + "};\n}\n\n} // namespace Orvex\n");
        return s.ToString();
    }
}
