// orvex-shadercompile <file.shader>...: compiles the sources in order on an
// off-screen OpenGL ES 2.0 device and prints what each became.

#include "tools/shadercompile/ShaderSummary.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <file.shader>...\n", argv[0]);
        return 2;
    }
    std::vector<Orvex::ShaderSource> sources;
    for (int i = 1; i < argc; ++i)
    {
        std::ifstream file(argv[i], std::ios::binary);
        // All files are read before anything is compiled, so one unreadable file ends the run
        // without output.
        if (!file)
        {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        std::ostringstream text;
        text << file.rdbuf();
        std::string name = argv[i];
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "dir/a.shader" becomes
        // "a.shader".
        name = name.substr(name.find_last_of('/') + 1);
        sources.push_back({name, text.str()});
    }
    std::string error;
    auto device = Orvex::HeadlessDevice::Create(&error);
    if (!device)
    {
        std::fprintf(stderr, "no OpenGL ES context: %s\n", error.c_str());
        return 1;
    }
    std::fputs(Orvex::CompileAndDescribeShaders(sources).c_str(), stdout);
    // Compile errors appear only in the printed text; the status stays 0.
    return 0;
}
