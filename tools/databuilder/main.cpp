// orvex-databuilder: writes serialized files from a data description, and
// describes serialized files in the same form.
//
//   orvex-databuilder build [--scripts <data folder> <assembly>[,<assembly>...]] <description> <output folder>
//       with --scripts, the script runtime runs with the engine assembly and
//       the named assemblies of <data folder>/Managed, so script components
//       are built with the fields of their scripts
//   orvex-databuilder dump [--scripts <data folder> <assembly>[,<assembly>...]] <serialized file> [<path name>]
//       with --scripts, script components are listed with the fields of
//       their scripts
//   orvex-databuilder bundle [--raw] <output> <folder> <file>...
//       packs built files into an asset-bundle web stream ("OrvexWeb", or
//       "OrvexRaw" with --raw) and prints its CRC
//   orvex-databuilder digests <managed folder>
//       writes the digest list of the folder's assemblies beside them, which
//       the player checks before loading each one

#include "engine/base/Files.h"
#include "engine/gui/GUIStyleScriptFields.h"
#include "engine/scripting/InternalCallTable.h"
#include "tools/databuilder/BuilderEngine.h"
#include "tools/databuilder/DataBuilder.h"
#include "tools/databuilder/WebStreamWriter.h"
#include "tools/databuilder/scripting/AssemblyDigestList.h"
#include "tools/databuilder/scripting/BuilderScriptingModule.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex
{
// Generated from api/gui (tools/icallgen).
std::span<const InternalCallEntry> GetGUIInternalCalls();

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: orvex-databuilder build [--scripts <data folder> <assembly>[,<assembly>...]] "
                         "<description> <output folder>\n"
                         "       orvex-databuilder dump [--scripts <data folder> <assembly>[,<assembly>...]] "
                         "<serialized file> [<path name>]\n"
                         "       orvex-databuilder bundle [--raw] <output> <folder> <file>...\n"
                         "       orvex-databuilder digests <managed folder>\n");
    return 2;
}

int Build(const std::string& descriptionPath, const std::string& folder)
{
    std::string text;
    if (!ReadFileToString(text, descriptionPath))
    {
        std::fprintf(stderr, "cannot read %s\n", descriptionPath.c_str());
        return 1;
    }
    DataDescription description;
    std::string error;
    DataBuilder builder;
    if (!ParseDataDescription(text, description, error,
                              std::filesystem::path(descriptionPath).parent_path().string()) ||
        !builder.Build(description, error) || !builder.WriteAll(folder, error))
    {
        std::fprintf(stderr, "%s: %s\n", descriptionPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// "a.dll,b.dll" -> {"a.dll", "b.dll"}; false on an empty name.
bool SplitAssemblyNames(const std::string& list, std::vector<std::string>& names)
{
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (names.back().empty())
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Starts the script runtime when the command's arguments begin with
// "--scripts <data folder> <assemblies>", and moves `at` past them; the exit
// status on failure, else 0.
int StartScriptsOption(int argc, char** argv, int& at)
{
    if (at >= argc || std::string(argv[at]) != "--scripts")
        return 0;
    if (argc - at < 3)
        return Usage();
    std::vector<std::string> assemblies;
    if (!SplitAssemblyNames(argv[at + 2], assemblies))
    {
        std::fprintf(stderr, "--scripts: empty assembly name in '%s'\n", argv[at + 2]);
        return 2;
    }
    std::string error;
    if (!StartBuilderScriptRuntime(argv[at + 1], assemblies, error))
    {
        std::fprintf(stderr, "--scripts %s: %s\n", argv[at + 1], error.c_str());
        return 1;
    }
    at += 3;
    return 0;
}

int BuildCommand(int argc, char** argv)
{
    int at = 2;
    if (const int status = StartScriptsOption(argc, argv, at))
        return status;
    if (argc - at != 2)
        return Usage();
    return Build(argv[at], argv[at + 1]);
}

int Dump(const std::string& path, const std::string& pathName)
{
    DataDescription description;
    description.files.emplace_back();
    std::string error;
    if (!DescribeSerializedFile(path, pathName, description.files.back(), error))
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::fputs(FormatDataDescription(description).c_str(), stdout);
    return 0;
}

int DumpCommand(int argc, char** argv)
{
    int at = 2;
    if (const int status = StartScriptsOption(argc, argv, at))
        return status;
    if (argc - at == 1)
        return Dump(argv[at], GetLastPathNameComponent(argv[at]));
    if (argc - at == 2)
        return Dump(argv[at], argv[at + 1]);
    return Usage();
}
int Digests(const std::string& folder)
{
    std::string error;
    if (!WriteAssemblyDigestList(folder, error))
    {
        std::fprintf(stderr, "%s: %s\n", folder.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int Bundle(int argc, char** argv)
{
    WebStreamWriteOptions options;
    int at = 2;
    if (std::string(argv[at]) == "--raw")
    {
        options.compressed = false;
        ++at;
    }
    if (argc - at < 3)
        return Usage();
    const std::string output = argv[at];
    const std::string folder = argv[at + 1];
    std::vector<std::string> names(argv + at + 2, argv + argc);
    std::string error;
    std::uint32_t crc = 0;
    if (!WriteBundleFromFolder(folder, names, options, output, crc, error))
    {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s crc %08x\n", output.c_str(), crc);
    return 0;
}
} // namespace

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    // Needs no engine.
    if (command == "digests")
        return argc == 3 ? Digests(argv[2]) : Usage();
    int result;
    StartBuilderScriptingModule();
    // Script fields of type GUIStyle are written as the player reads them;
    // a style the read creates is constructed with the GUI's own calls.
    InstallScriptGUIStyleFields();
    AddInternalCallTable(GetGUIInternalCalls());
    StartBuilderEngine();
    if (command == "build")
        result = BuildCommand(argc, argv);
    else if (command == "bundle" && argc >= 5)
        result = Bundle(argc, argv);
    else if (command == "dump")
        result = DumpCommand(argc, argv);
    else
        result = Usage();
    StopBuilderScriptRuntime();
    StopBuilderEngine();
    RemoveInternalCallTable(GetGUIInternalCalls());
    RemoveScriptGUIStyleFields();
    ShutdownBuilderScriptingModule();
    return result;
}
