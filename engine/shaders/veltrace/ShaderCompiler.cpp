/*
 * Turns shader text into a runtime shader in two stages, parsing to a tree and then building from
 * it. Both stages report into the same ShaderErrors, and any entry there that is not a warning
 * stops the compile before the build.
 */
#include "engine/shaders/veltrace/ShaderCompiler.h"

#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/internal/Parser.h"

namespace Orvex::Veltrace
{
std::unique_ptr<ParsedShader> ParseShaderSource(std::string_view text, int rendererType, ShaderErrors& errors)
{
    // Skips a UTF-8 byte order mark. The casts matter where char is signed, since 0xEF would then
    // read as -17 and never match.
    if (text.size() > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    InitializeShaderGlobals();
    SetCurrentShaderName(std::string());
    ParserPassState bottom;
    auto shader = std::make_unique<ParsedShader>();
    const int result = RunParser(text, rendererType, bottom, *shader, errors);
    if (result != kParseOk)
        return nullptr;
    return shader;
}

RuntimeShader* CompileShaderSource(std::string_view text, void* dependencyList, int lookupMode,
                                   std::unique_ptr<ParsedShader>* outParsed, ShaderErrors& errors, int rendererType,
                                   void* shaderAsset)
{
    // Entries marked keep survive, and a kept error still counts in the HasErrors test below.
    errors.RemoveUnkept();
    std::unique_ptr<ParsedShader> parsed = ParseShaderSource(text, rendererType, errors);
    if (!parsed)
    {
        if (outParsed)
            outParsed->reset();
        return nullptr;
    }
    // Taken before the move: the tree itself stays where it is, so the reference holds whether
    // parsed or outParsed owns it.
    const ParsedShader& tree = *parsed;
    if (outParsed)
        *outParsed = std::move(parsed);
    if (errors.HasErrors())
        return nullptr;
    RuntimeShader* shader = BuildRuntimeShader(tree, dependencyList, lookupMode, errors, shaderAsset);
    if (shader == nullptr)
        return nullptr;
    // Under "Fallback Off" an empty shader is handed back, so that its asset can report that
    // nothing in it runs here; otherwise the missing fallback is the message.
    if (!shader->subShaders.empty() || tree.fallbackOff)
        return shader;
    // Recorded as a warning, so HasErrors stays false for this; the null result signals the
    // failure.
    errors.Add("No subshaders can run on this graphics card", -1, true);
    delete shader;
    return nullptr;
}

} // namespace Orvex::Veltrace
