/*
 * Declares a scanner that is pulled: the caller asks Next for one token at a time until the kind
 * is kTokEnd. A token owns its text, so it stays valid after later calls. The scanner changes its
 * start condition itself as keywords go by, so tokens come strictly forwards and there is no way
 * to step back. Errors go to the ShaderErrors object given at construction, under the line number
 * kept here.
 */
#pragma once

// Splits shader source text into tokens, with the language's start
// conditions, directives, comments and line counting.

#include "engine/shaders/veltrace/ShaderErrors.h"

#include <string>
#include <string_view>

namespace Orvex::Veltrace
{
enum TokenKind
{
    // Zero and the default kind, so a plain Token{} means the end of input.
    kTokEnd = 0,
    kTokChar,
    kTokString,
    kTokIdentifier,
    kTokReference,
    kTokNumber,
    // keywords without a value
    kTokProperties,
    kTokRange,
    kTokBindChannels,
    kTokTags,
    kTokLod,
    kTokShader,
    kTokSubShader,
    kTokCategory,
    kTokFallback,
    kTokDependency,
    kTokCustomEditor,
    kTokSeparateSpecular,
    kTokOffset,
    kTokName,
    kTokZWrite,
    kTokAlphaToMask,
    kTokCull,
    kTokMaterial,
    kTokAmbient,
    kTokDiffuse,
    kTokSpecular,
    kTokEmission,
    kTokShininess,
    kTokBlend,
    kTokBlendOp,
    kTokColor,
    kTokLighting,
    kTokGpuProgramID,
    kTokOn,
    kTokOff,
    kTokBind,
    kTokZTest,
    kTokAlphaTest,
    kTokFog,
    kTokStencil,
    kTokColorMask,
    kTokColorMaterial,
    kTokPass,
    kTokGrabPass,
    kTokUsePass,
    kTokProgram,
    kTokSubProgram,
    kTokSetTexture,
    kTokFloat,
    kTokVector,
    kTokMatrix,
    kTokKeywords,
    kTokConstBuffer,
    kTokBindCB,
    kTokSetBuffer,
    kTokVectorInt,
    kTokScalarInt,
    kTokVectorBool,
    kTokScalarBool,
    kTokConstantColor,
    kTokCombine,
    kTokOne,
    kTokQuad,
    kTokDouble,
    kTokLerp,
    kTokDot3,
    kTokDot3Rgba,
    kTokLightmapMode,
    kTokTexGen,
    kTokMode,
    kTokDensity,
    kTokRef,
    kTokReadMask,
    kTokWriteMask,
    kTokComp,
    kTokCompFront,
    kTokCompBack,
    kTokStencilPass,
    kTokFail,
    kTokZFail,
    kTokPassFront,
    kTokFailFront,
    kTokZFailFront,
    kTokPassBack,
    kTokFailBack,
    kTokZFailBack,
    // value tokens (integer value)
    kTokCullMode,
    kTokBlendFactor,
    kTokBlendOperation,
    kTokCompareFunction,
    kTokStencilOperation,
    kTokChannel,
    kTokColorMaskValue,
    kTokColorMaterialMode,
    kTokTextureDimension,
    kTokTexGenMode,
    kTokFogMode,
    kTokCombinerSource,
};

struct Token
{
    int kind = kTokEnd;
    char ch = 0;      // kTokChar
    std::string text; // strings, identifiers, references
    float number = 0; // numbers
    // Lets many words share one kind: "less" is kTokCompareFunction with 2.
    int value = 0;    // value tokens
};

// Selects the keyword tables. A new condition also needs a case in TablesFor, which otherwise
// supplies none.
enum StartCondition
{
    kCondInitial,
    kCondTextureBlock,
    kCondFogBlock,
    kCondColorMaterialMode,
    kCondStencilBlock,
    kCondTexGenMode,
    kCondBindChannel,
    kCondCompareFunction,
    kCondColorMaskValue,
};

class Scanner
{
public:
    // Scans a copy of the bytes; a NUL byte ends the input there.
    Scanner(std::string_view source, ShaderErrors& errors);

    Token Next();
    // Line breaks that follow a token are not yet counted when Next returns it.
    int Line() const { return m_Line; }
    // Reports "Parse error: <message>" at the current line.
    void ReportError(const std::string& message);

private:
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    // '\0' can only mean the end, because the constructor cuts the text at the first NUL.
    char Peek(size_t offset = 0) const { return m_Pos + offset < m_Text.size() ? m_Text[m_Pos + offset] : '\0'; }
    bool SkipLayout(Token& out);
    bool ScanLineDirective();
    bool ScanMessageDirective(bool warning, size_t length);
    bool ScanBlockComment();
    size_t MatchIdentifier(size_t at) const;
    size_t MatchReference() const;
    size_t MatchNumber() const;
    size_t MatchColorMask() const;
    bool MatchKeyword(size_t& outLength, Token& outToken, int& outNext) const;

    std::string m_Text;
    size_t m_Pos = 0;
    int m_Line = 1;
    int m_Condition = kCondInitial;
    // Held by reference, so the object must outlive the scanner.
    ShaderErrors& m_Errors;
};

} // namespace Orvex::Veltrace
