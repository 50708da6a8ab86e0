/*
 * Turns shader source text into a ParsedShader by recursive descent with one token of lookahead.
 * RunParser builds a Parser, whose Run walks from the shader header through properties, categories
 * and subshaders down to passes, texture stages and program bindings. Entering a state-carrying
 * block copies the state on top of a stack, commands change that copy, and a finished pass takes a
 * snapshot, so it inherits what outer blocks set before it. Programs reach their pass through a
 * separate table. A syntax error throws and ends the parse with a result code, while milder errors
 * are just added to the error list.
 */
#include "engine/shaders/veltrace/internal/Parser.h"

#include "engine/base/Log.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/veltrace/ChannelBindings.h"
#include "engine/shaders/veltrace/GpuProgramAssembly.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/TagRegistry.h"
#include "engine/shaders/veltrace/internal/Scanner.h"

#include <vector>

namespace Orvex::Veltrace
{
namespace
{
// Unwinds the recursive parse in one step and carries the code Run returns. Nothing catches it on
// the way, so blocks left half read restore neither the state stack nor the depth.
struct SyntaxError
{
    int result;
};

// Deep enough for any real shader; deeper nesting ends the parse like a
// full parser stack would.
constexpr int kMaxNesting = 2000;

// Works on ASCII letters whatever the locale: "Shadow-1" becomes "SHADOW-1", and the bytes of
// other UTF-8 characters pass through unchanged.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Good for one Run. A parsing method starts with m_Token on its first token and returns with
// m_Token on the first token after its construct; new methods have to keep to this, because
// callers test that token straight away.
class Parser
{
public:
    Parser(std::string_view source, int rendererType, const ParserPassState& bottom, ParsedShader& shader,
           ShaderErrors& errors)
        : m_Scanner(source, errors), m_Renderer(rendererType), m_Shader(shader), m_Errors(errors)
    {
        // This copy of the caller's defaults stays at the bottom of the stack, so State() is valid
        // before any block opens. The Advance after it loads the first token, which Run's first
        // check relies on.
        m_States.push_back(bottom);
        Advance();
    }

    // After a failure the shader still holds the properties and finished subshaders read before
    // the error, while the subshader being read is lost. Callers have to go by the result code
    // rather than by what the shader contains.
    int Run()
    {
        try
        {
            ParseSource();
            return kParseOk;
        }
        catch (const SyntaxError& error)
        {
            return error.result;
        }
    }

private:
    // Tokens.
    void Advance() { m_Token = m_Scanner.Next(); }
    bool Is(int kind) const { return m_Token.kind == kind; }
    bool IsChar(char c) const { return m_Token.kind == kTokChar && m_Token.ch == c; }
    // The noreturn mark lets value-returning methods end in a call to it without a return
    // statement.
    [[noreturn]] void Fail()
    {
        m_Scanner.ReportError("syntax error");
        throw SyntaxError{kParseSyntaxError};
    }
    void Expect(int kind)
    {
        if (!Is(kind))
            Fail();
        Advance();
    }
    void ExpectChar(char c)
    {
        if (!IsChar(c))
            Fail();
        Advance();
    }
    // The text is moved out first because Advance replaces m_Token. The number and value helpers
    // copy their field before advancing for the same reason.
    std::string ExpectText(int kind)
    {
        if (!Is(kind))
            Fail();
        std::string text = std::move(m_Token.text);
        Advance();
        return text;
    }
    float ExpectNumber()
    {
        if (!Is(kTokNumber))
            Fail();
        const float value = m_Token.number;
        Advance();
        return value;
    }
    int ExpectValue(int kind)
    {
        if (!Is(kind))
            Fail();
        const int value = m_Token.value;
        Advance();
        return value;
    }
    // Called from ParseCategory, since a category can contain itself through ParseShaderItems and
    // so recurse as deep as the input asks. Level 2000 still parses and level 2001 throws, with a
    // result code that differs from a syntax error's.
    void Enter()
    {
        if (++m_Depth > kMaxNesting)
        {
            m_Scanner.ReportError("memory exhausted");
            throw SyntaxError{kParseMemoryExhausted};
        }
    }
    void Leave() { --m_Depth; }

    ParserPassState& State() { return m_States.back(); }
    // Pushing the vector's own last element is allowed even when the vector grows, but growth
    // moves the states, so a reference obtained from State() must not be used after a Push.
    void Push() { m_States.push_back(m_States.back()); }
    // Callers that ignore the result discard the block's changes, while ParseSubBlock writes it
    // back to the level below. A Pop without its Push would remove the base state.
    ParserPassState Pop()
    {
        ParserPassState top = std::move(m_States.back());
        m_States.pop_back();
        return top;
    }

    // Value forms.
    ValueRef ValueOrReference()
    {
        if (Is(kTokNumber))
            return ValueRef::Literal(ExpectNumber());
        // A property reference carries the id of its name next to a filler 0, so the number means
        // nothing while an id is set.
        if (Is(kTokReference))
            return {0.0f, FastPropertyName(ExpectText(kTokReference).c_str()).id};
        Fail();
    }
    // Enum codes are stored as floats so that a fixed setting and a property reference fit the
    // same ValueRef.
    ValueRef EnumOrReference(int kind)
    {
        if (Is(kind))
            return ValueRef::Literal(static_cast<float>(ExpectValue(kind)));
        if (Is(kTokReference))
            return {0.0f, FastPropertyName(ExpectText(kTokReference).c_str()).id};
        Fail();
    }
    ValueRef OnOffOrReference()
    {
        if (Is(kTokOn))
        {
            Advance();
            return ValueRef::Literal(1);
        }
        if (Is(kTokOff))
        {
            Advance();
            return ValueRef::Literal(0);
        }
        if (Is(kTokReference))
            return {0.0f, FastPropertyName(ExpectText(kTokReference).c_str()).id};
        Fail();
    }
    // Takes no property reference, so the settings read through it are fixed at parse time.
    bool OnOff()
    {
        if (Is(kTokOn))
        {
            Advance();
            return true;
        }
        if (Is(kTokOff))
        {
            Advance();
            return false;
        }
        Fail();
    }
    // Accepts either one reference for the whole colour, which sets name and vectorID and leaves
    // rgba at its defaults, or a bracketed list whose components are each a number or a reference
    // of their own. With three components alpha becomes 1.
    ColorRef Color()
    {
        ColorRef color;
        if (Is(kTokReference))
        {
            color.name = ExpectText(kTokReference);
            color.vectorID = FastPropertyName(color.name.c_str()).id;
            return color;
        }
        ExpectChar('(');
        color.rgba[0] = ValueOrReference();
        ExpectChar(',');
        color.rgba[1] = ValueOrReference();
        ExpectChar(',');
        color.rgba[2] = ValueOrReference();
        color.rgba[3] = ValueRef::Literal(1.0f);
        if (IsChar(','))
        {
            Advance();
            color.rgba[3] = ValueOrReference();
        }
        ExpectChar(')');
        return color;
    }
    // "(" x "," y "," z ["," w] ")" of property defaults.
    void DefaultVector(float out[4])
    {
        // Plain numbers only, without references. A missing fourth number counts as 1, for vectors
        // as well as colours: (0.5, 0, 0) gives 0.5, 0, 0, 1.
        ExpectChar('(');
        out[0] = ExpectNumber();
        ExpectChar(',');
        out[1] = ExpectNumber();
        ExpectChar(',');
        out[2] = ExpectNumber();
        out[3] = 1.0f;
        if (IsChar(','))
        {
            Advance();
            out[3] = ExpectNumber();
        }
        ExpectChar(')');
    }

    // Shader level.
    void ParseSource()
    {
        Expect(kTokShader);
        m_Shader.name = ExpectText(kTokString);
        SetCurrentShaderName(m_Shader.name);
        ExpectChar('{');
        // Properties are accepted only here, before the other items. A later block stops
        // ParseShaderItems and then fails the check for the closing brace.
        if (Is(kTokProperties))
            ParseProperties();
        ParseShaderItems();
        ExpectChar('}');
        // Text after the shader's closing brace is a syntax error, so one source holds exactly one
        // shader.
        if (!Is(kTokEnd))
            Fail();
    }

    // Stops at the first token that starts no item and leaves it unread; the caller's check for
    // the closing brace then tells a proper end from an error. Categories share this loop, so a
    // fallback, dependency or custom editor inside one still applies to the whole shader.
    // Dependencies accumulate, while a repeated custom editor replaces the earlier one.
    void ParseShaderItems()
    {
        while (true)
        {
            if (Is(kTokCategory))
                ParseCategory();
            else if (Is(kTokSubShader))
                ParseSubShader();
            else if (Is(kTokFallback))
                ParseFallback();
            else if (Is(kTokDependency))
            {
                Advance();
                std::string name = ExpectText(kTokString);
                ExpectChar('=');
                std::string shader = ExpectText(kTokString);
                m_Shader.dependencies.emplace_back(std::move(name), std::move(shader));
            }
            else if (Is(kTokCustomEditor))
            {
                Advance();
                m_Shader.customEditor = ExpectText(kTokString);
            }
            else
                return;
        }
    }

    void ParseFallback()
    {
        Advance();
        if (Is(kTokOff))
        {
            Advance();
            m_Shader.fallbackOff = true;
            return;
        }
        m_Shader.fallbackName = ExpectText(kTokString);
        if (IsChar(','))
        {
            Advance();
            // A number has to follow the comma, but its value is dropped.
            ExpectNumber();
        }
    }

    void ParseProperties()
    {
        Advance();
        ExpectChar('{');
        // Input that ends early cannot keep this loop running, because ParseProperty fails when no
        // identifier follows.
        while (!IsChar('}'))
            ParseProperty();
        Advance();
    }

    void ParseProperty()
    {
        std::vector<std::string> attributes;
        // Attributes arrive as the same token kind as property references and are kept in source
        // order.
        while (Is(kTokReference))
            attributes.push_back(ExpectText(kTokReference));
        const std::string name = ExpectText(kTokIdentifier);
        ExpectChar('(');
        const std::string description = ExpectText(kTokString);
        ExpectChar(',');
        float values[4] = {0, 0, 0, 0};
        if (Is(kTokColor))
        {
            Advance();
            ExpectChar(')');
            ExpectChar('=');
            DefaultVector(values);
            m_Shader.AddColorProperty(name, description, attributes, values[0], values[1], values[2], values[3]);
        }
        else if (Is(kTokFloat) || Is(kTokVector))
        {
            // Saved before Advance, which overwrites the token that tells the two types apart.
            const bool isFloat = Is(kTokFloat);
            Advance();
            ExpectChar(')');
            ExpectChar('=');
            // A float whose default is in brackets falls through and is stored as a vector
            // property: (1, 2, 3) becomes 1, 2, 3, 1. A vector with a bare number fails in
            // DefaultVector.
            if (isFloat && Is(kTokNumber))
            {
                m_Shader.AddFloatProperty(name, description, attributes, ExpectNumber());
                return;
            }
            DefaultVector(values);
            m_Shader.AddVectorProperty(name, description, attributes, values[0], values[1], values[2], values[3]);
        }
        else if (Is(kTokRange))
        {
            Advance();
            ExpectChar('(');
            const float minimum = ExpectNumber();
            ExpectChar(',');
            const float maximum = ExpectNumber();
            ExpectChar(')');
            ExpectChar(')');
            ExpectChar('=');
            const float value = ExpectNumber();
            m_Shader.AddRangeProperty(name, description, attributes, value, minimum, maximum);
        }
        else if (Is(kTokTextureDimension))
        {
            TextureOptions options;
            const int dimension = ExpectValue(kTokTextureDimension);
            ExpectChar(')');
            ExpectChar('=');
            options.defaultTextureName = ExpectText(kTokString);
            if (IsChar('{'))
            {
                Advance();
                ParseTextureOptions(options);
                ExpectChar('}');
            }
            // The dimension from the declaration wins. One given inside the braces parses without
            // error, but is overwritten here.
            options.dimension = dimension;
            m_Shader.AddTextureProperty(name, description, attributes, options);
        }
        else
            Fail();
    }

    // Lightmap modes are accepted and ignored. Any other unknown token ends the loop unread and
    // fails at the caller's check for the closing brace.
    void ParseTextureOptions(TextureOptions& options)
    {
        while (true)
        {
            if (Is(kTokTextureDimension))
                options.dimension = ExpectValue(kTokTextureDimension);
            else if (Is(kTokTexGen))
            {
                Advance();
                options.texGenMode = ExpectValue(kTokTexGenMode);
            }
            else if (Is(kTokMatrix))
            {
                Advance();
                options.matrixName = ExpectText(kTokReference);
            }
            else if (Is(kTokLightmapMode))
                Advance();
            else
                return;
        }
    }

    // State set here reaches the items inside the category and is dropped by Pop. State commands
    // must come before the first item, since one after a subshader ends ParseShaderItems and fails
    // at the closing brace.
    void ParseCategory()
    {
        Enter();
        Advance();
        ExpectChar('{');
        Push();
        ParseStateCommands();
        ParseShaderItems();
        ExpectChar('}');
        Pop();
        Leave();
    }

    void ParseSubShader()
    {
        Advance();
        ExpectChar('{');
        Push();
        auto subShader = std::make_unique<ParsedSubShader>();
        // At least one pass is required, and each round must end in one, so state commands after
        // the last pass are a syntax error. The pushed state lives on between rounds: a command
        // between two passes affects the second but not the first, which already has its snapshot.
        do
        {
            ParseStateCommands();
            ParsePass(*subShader);
        } while (!IsChar('}'));
        Advance();
        // Has to happen before Pop. The state at this point includes tags and lod inherited from
        // enclosing categories as well as those set between passes.
        subShader->tags = State().tags;
        subShader->lod = State().lod;
        Pop();
        m_Shader.subShaders.push_back(std::move(subShader));
    }

    void ParsePass(ParsedSubShader& subShader)
    {
        if (Is(kTokPass))
        {
            Advance();
            ExpectChar('{');
            Push();
            // Starts the pass with an empty table, so a program block read earlier at category or
            // subshader level does not end up in this pass.
            ClearProgramTable();
            ParseStateCommands();
            std::vector<TextureStage> stages;
            // Texture stages close the pass body; a state command after the first stage fails at
            // the closing brace.
            while (Is(kTokSetTexture))
                stages.push_back(ParseTextureStage());
            ExpectChar('}');
            // Copies the whole state, inherited values included, so it must come before Pop.
            // Programs and stages are not part of that state and are moved in separately.
            auto pass = std::make_unique<ParserPass>(State());
            pass->textureStages = std::move(stages);
            for (int type = 0; type < kProgramTypeCount; ++type)
                pass->programs[type] = std::move(m_Programs[type]);
            ClearProgramTable();
            Pop();
            subShader.passes.push_back(std::move(pass));
        }
        else if (Is(kTokGrabPass))
        {
            Advance();
            ExpectChar('{');
            // Takes nothing from the state stack: its name and tags are only those written in its
            // own braces. State commands ahead of it still hold for the passes that follow.
            auto pass = std::make_unique<ParserGrabPass>();
            while (!IsChar('}'))
            {
                if (Is(kTokTags))
                {
                    Advance();
                    ExpectChar('{');
                    ParseTagPairs(pass->tags);
                    ExpectChar('}');
                }
                else if (Is(kTokName))
                {
                    Advance();
                    pass->name = UpperCase(ExpectText(kTokString));
                }
                else
                    pass->textureName = ExpectText(kTokString);
            }
            Advance();
            subShader.passes.push_back(std::move(pass));
        }
        else if (Is(kTokUsePass))
        {
            Advance();
            auto pass = std::make_unique<ParserUsePass>();
            // The path is kept as written, whereas names set by a Name command are stored in upper
            // case, so code that compares the two has to allow for that.
            pass->path = ExpectText(kTokString);
            subShader.passes.push_back(std::move(pass));
        }
        else
            Fail();
    }

    void ClearProgramTable()
    {
        for (auto& program : m_Programs)
            program.reset();
    }

    // Tags: a name the map already has keeps its value.
    void ParseTagPairs(TagMap& into)
    {
        // Collecting into a separate map gives two rules for duplicates: within one block the last
        // value wins, but against earlier blocks the older value wins. As a pass starts with its
        // subshader's tags, it can add new names but not change inherited ones. Both sides of a
        // pair must be the same token kind, either identifiers or strings.
        TagMap block;
        while (Is(kTokIdentifier) || Is(kTokString))
        {
            const int kind = m_Token.kind;
            const std::string name = ExpectText(kind);
            ExpectChar('=');
            const std::string value = ExpectText(kind);
            block[InternTag(name)] = InternTag(value);
        }
        for (const auto& [name, value] : block)
            into.emplace(name, value);
    }

    // Returns false without consuming anything when the token starts no command, which is how
    // ParseStateCommands finds its end.
    bool ParseStateCommand()
    {
        // This reference is invalid once ParseSubBlock has pushed a state, so the cases that call
        // it return without touching s again.
        ParserPassState& s = State();
        switch (m_Token.kind)
        {
        case kTokLod:
            Advance();
            s.lod = static_cast<int>(ExpectNumber());
            return true;
        case kTokName:
            Advance();
            s.name = UpperCase(ExpectText(kTokString));
            return true;
        case kTokTags:
            Advance();
            ExpectChar('{');
            ParseTagPairs(s.tags);
            ExpectChar('}');
            return true;
        case kTokBindChannels:
        {
            Advance();
            ExpectChar('{');
            ChannelBindingMap block;
            // An empty block is a syntax error, because the first Bind is expected before the
            // closing brace is looked for.
            do
            {
                Expect(kTokBind);
                const std::string source = ExpectText(kTokString);
                ExpectChar(',');
                const int target = ExpectValue(kTokChannel);
                BindChannel(block, GetShaderChannelFromName(source.c_str()), target, true, &m_Errors);
            } while (!IsChar('}'));
            Advance();
            MergeChannelBindings(State().channelBindings, block);
            return true;
        }
        case kTokMaterial:
            Advance();
            ParseSubBlock([this] { return ParseMaterialCommand(); });
            return true;
        case kTokFog:
            Advance();
            ParseSubBlock([this] { return ParseFogCommand(); });
            return true;
        case kTokStencil:
            Advance();
            ParseSubBlock([this] { return ParseStencilCommand(); });
            return true;
        case kTokColor:
            Advance();
            s.constantColor = Color();
            return true;
        case kTokLighting:
            Advance();
            s.lighting = OnOff();
            return true;
        case kTokSeparateSpecular:
            Advance();
            s.separateSpecular = OnOff();
            return true;
        case kTokAlphaToMask:
            Advance();
            s.alphaToMask = OnOffOrReference();
            return true;
        case kTokZWrite:
            Advance();
            s.depthWrite = OnOffOrReference();
            return true;
        case kTokZTest:
            Advance();
            // On and Off are shorthand for codes 4 and 0; otherwise a compare function or a
            // property reference is required.
            if (Is(kTokOn) || Is(kTokOff))
                s.depthTest = ValueRef::Literal(OnOff() ? 4.0f : 0.0f);
            else
                s.depthTest = EnumOrReference(kTokCompareFunction);
            return true;
        case kTokAlphaTest:
            Advance();
            // Off stands alone and leaves the stored reference value as it was. On and the named
            // functions must be followed by a reference value.
            if (Is(kTokOff))
            {
                Advance();
                s.alphaTestFunction = ValueRef::Literal(0);
                return true;
            }
            if (Is(kTokOn))
            {
                Advance();
                s.alphaTestFunction = ValueRef::Literal(4);
            }
            else
                s.alphaTestFunction = EnumOrReference(kTokCompareFunction);
            s.alphaTestReference = ValueOrReference();
            return true;
        case kTokCull:
            Advance();
            if (Is(kTokOff))
            {
                Advance();
                s.cullMode = ValueRef::Literal(0);
            }
            else
                s.cullMode = EnumOrReference(kTokCullMode);
            return true;
        case kTokBlend:
            Advance();
            if (Is(kTokOff))
            {
                Advance();
                s.blendSrcColor = s.blendSrcAlpha = ValueRef::Literal(1);
                s.blendDstColor = s.blendDstAlpha = ValueRef::Literal(0);
                return true;
            }
            // A single pair sets colour and alpha alike. A second pair after a comma replaces the
            // alpha half only, so alpha never keeps a factor from an outer block once Blend has
            // been parsed.
            s.blendSrcColor = s.blendSrcAlpha = EnumOrReference(kTokBlendFactor);
            s.blendDstColor = s.blendDstAlpha = EnumOrReference(kTokBlendFactor);
            if (IsChar(','))
            {
                Advance();
                s.blendSrcAlpha = EnumOrReference(kTokBlendFactor);
                s.blendDstAlpha = EnumOrReference(kTokBlendFactor);
            }
            return true;
        case kTokBlendOp:
            Advance();
            s.blendOpColor = s.blendOpAlpha = EnumOrReference(kTokBlendOperation);
            if (IsChar(','))
            {
                Advance();
                s.blendOpAlpha = EnumOrReference(kTokBlendOperation);
            }
            return true;
        case kTokColorMask:
            Advance();
            if (Is(kTokOff))
            {
                Advance();
                s.colorMask = ValueRef::Literal(0);
            }
            else
                s.colorMask = EnumOrReference(kTokColorMaskValue);
            return true;
        case kTokColorMaterial:
            Advance();
            s.colorMaterialMode = ExpectValue(kTokColorMaterialMode);
            return true;
        case kTokOffset:
            Advance();
            s.offsetFactor = ValueOrReference();
            ExpectChar(',');
            s.offsetUnits = ValueOrReference();
            return true;
        case kTokGpuProgramID:
            Advance();
            s.gpuProgramID = static_cast<int>(ExpectNumber());
            return true;
        // No Advance here, unlike the other cases, because ParseProgram consumes the keyword
        // itself.
        case kTokProgram:
            ParseProgram();
            return true;
        default:
            return false;
        }
    }

    void ParseStateCommands()
    {
        while (ParseStateCommand())
        {
        }
    }

    // "{" commands "}" on a pushed copy that is copied back at the end.
    template <class Command>
    void ParseSubBlock(Command command)
    {
        ExpectChar('{');
        Push();
        // The command callback has to fetch State() anew on each call, as the Push above may have
        // moved the states. It returns false on a token it does not know, which then has to be the
        // closing brace.
        while (command())
        {
        }
        ExpectChar('}');
        ParserPassState inner = Pop();
        State() = std::move(inner);
    }

    bool ParseMaterialCommand()
    {
        ParserPassState& s = State();
        switch (m_Token.kind)
        {
        case kTokAmbient:
            Advance();
            s.materialAmbient = Color();
            return true;
        case kTokDiffuse:
            Advance();
            s.materialDiffuse = Color();
            return true;
        case kTokSpecular:
            Advance();
            s.materialSpecular = Color();
            return true;
        case kTokEmission:
            Advance();
            s.materialEmission = Color();
            return true;
        case kTokShininess:
            Advance();
            s.shininess = ValueOrReference();
            return true;
        default:
            return false;
        }
    }

    bool ParseFogCommand()
    {
        ParserPassState& s = State();
        switch (m_Token.kind)
        {
        case kTokColor:
            Advance();
            s.fogColor = Color();
            return true;
        case kTokMode:
            Advance();
            s.fogMode = ExpectValue(kTokFogMode);
            return true;
        case kTokDensity:
            Advance();
            s.fogDensity = ValueOrReference();
            return true;
        case kTokRange:
            Advance();
            s.fogStart = ValueOrReference();
            ExpectChar(',');
            s.fogEnd = ValueOrReference();
            return true;
        default:
            return false;
        }
    }

    // The plain, front and back forms write to separate fields, so their order within the block
    // does not matter. The two lambdas read the current token, so Advance has to run before them.
    bool ParseStencilCommand()
    {
        ParserPassState& s = State();
        auto op = [this] { return EnumOrReference(kTokStencilOperation); };
        auto comp = [this] { return EnumOrReference(kTokCompareFunction); };
        const int kind = m_Token.kind;
        switch (kind)
        {
        case kTokRef:
            Advance();
            s.stencilReference = ValueOrReference();
            return true;
        case kTokReadMask:
            Advance();
            s.stencilReadMask = ValueOrReference();
            return true;
        case kTokWriteMask:
            Advance();
            s.stencilWriteMask = ValueOrReference();
            return true;
        case kTokComp:
            Advance();
            s.stencilOps.comp = comp();
            return true;
        case kTokCompFront:
            Advance();
            s.stencilOpsFront.comp = comp();
            return true;
        case kTokCompBack:
            Advance();
            s.stencilOpsBack.comp = comp();
            return true;
        case kTokStencilPass:
            Advance();
            s.stencilOps.pass = op();
            return true;
        case kTokFail:
            Advance();
            s.stencilOps.fail = op();
            return true;
        case kTokZFail:
            Advance();
            s.stencilOps.zfail = op();
            return true;
        case kTokPassFront:
            Advance();
            s.stencilOpsFront.pass = op();
            return true;
        case kTokFailFront:
            Advance();
            s.stencilOpsFront.fail = op();
            return true;
        case kTokZFailFront:
            Advance();
            s.stencilOpsFront.zfail = op();
            return true;
        case kTokPassBack:
            Advance();
            s.stencilOpsBack.pass = op();
            return true;
        case kTokFailBack:
            Advance();
            s.stencilOpsBack.fail = op();
            return true;
        case kTokZFailBack:
            Advance();
            s.stencilOpsBack.zfail = op();
            return true;
        default:
            return false;
        }
    }

    // Texture stages.
    int CombinerSource()
    {
        // An inverted operand, written as one minus a source, is the source's code plus 8: code 3
        // becomes 11.
        int oneMinus = 0;
        if (Is(kTokOne))
        {
            Advance();
            ExpectChar('-');
            oneMinus = 8;
        }
        return ExpectValue(kTokCombinerSource) + oneMinus;
    }

    // Packs one combiner into a word: scale in bits 24 to 31, first operand in 16 to 23, operation
    // in 8 to 15, last operand in 0 to 7. A lone operand leaves operation and last at 0. With
    // operand codes 1 and 2, a product gives 0x01010102. There is no general precedence or
    // nesting, just the fixed forms tested below.
    uint32_t Combiner()
    {
        const int first = CombinerSource();
        int operation = 0;
        int last = 0;
        if (IsChar('*'))
        {
            Advance();
            const int middle = CombinerSource();
            if (IsChar('+'))
            {
                Advance();
                // Three-operand forms put their code in the high four bits of the operation byte
                // and the middle operand in the low four, so operand codes must stay below 16. For
                // operands 1, 2 and 3 in a multiply-add with double scale, the operation is 10 *
                // 16 + 2 = 0xA2 and the word 0x0201A203.
                int code = 10;
                if (IsChar('-'))
                {
                    Advance();
                    code = 12;
                }
                operation = code << 4 | middle;
                last = CombinerSource();
            }
            else if (IsChar('-'))
            {
                Advance();
                operation = 14 << 4 | middle;
                last = CombinerSource();
            }
            else
            {
                operation = 1;
                last = middle;
            }
        }
        else if (IsChar('+'))
        {
            Advance();
            operation = 2;
            if (IsChar('-'))
            {
                Advance();
                operation = 3;
            }
            last = CombinerSource();
        }
        else if (IsChar('-'))
        {
            Advance();
            operation = 4;
            last = CombinerSource();
        }
        else if (Is(kTokDot3) || Is(kTokDot3Rgba))
        {
            operation = Is(kTokDot3) ? 6 : 7;
            Advance();
            last = CombinerSource();
        }
        else if (Is(kTokLerp))
        {
            Advance();
            ExpectChar('(');
            // The blend operand shares the operation byte in the same way, on a base of 128:
            // operand 2 gives 0x82.
            operation = 128 + CombinerSource();
            ExpectChar(')');
            last = CombinerSource();
        }
        int scale = 1;
        if (Is(kTokDouble))
        {
            Advance();
            scale = 2;
        }
        else if (Is(kTokQuad))
        {
            Advance();
            scale = 4;
        }
        return static_cast<uint32_t>(scale) << 24 | static_cast<uint32_t>(first & 0xFF) << 16 |
               static_cast<uint32_t>(operation & 0xFF) << 8 | static_cast<uint32_t>(last & 0xFF);
    }

    TextureStage ParseTextureStage()
    {
        Advance();
        TextureStage stage;
        stage.textureName = FastPropertyName(ExpectText(kTokReference).c_str()).id;
        // The braces are optional; without them the stage keeps its default combiners and constant
        // colour.
        if (!IsChar('{'))
            return stage;
        Advance();
        while (!IsChar('}'))
        {
            if (Is(kTokConstantColor))
            {
                Advance();
                const ColorRef color = Color();
                for (int i = 0; i < 4; ++i)
                    stage.constantColor[i] = color.rgba[i];
                // Set along with the four components because the colour may be one reference for
                // the whole vector, in which case the components hold only defaults.
                stage.constantColorVector = color.vectorID;
                stage.hasConstantColor = true;
            }
            else if (Is(kTokCombine))
            {
                Advance();
                stage.colorCombiner = stage.alphaCombiner = Combiner();
                if (IsChar(','))
                {
                    Advance();
                    stage.alphaCombiner = Combiner();
                    // A separately written alpha combiner gets bit 2 set in its first and last
                    // operand bytes, so 0x01010102 becomes 0x01050106. The middle operand is left
                    // alone, and an alpha word merely copied from colour does not get the bits.
                    stage.alphaCombiner |= 0x00040004u;
                }
            }
            else if (Is(kTokMatrix))
            {
                Advance();
                stage.matrixName = FastPropertyName(ExpectText(kTokReference).c_str()).id;
            }
            else
                Fail();
        }
        Advance();
        return stage;
    }

    // Programs.
    void ParseProgram()
    {
        Advance();
        const std::string typeName = ExpectText(kTokString);
        ExpectChar('{');
        auto program = std::make_unique<ParsedProgram>();
        while (Is(kTokSubProgram))
        {
            Advance();
            // A subprogram that names no platform is kept. One for another platform is still
            // parsed in full, so its syntax errors end the parse too, and is dropped only after
            // its closing brace.
            bool keep = true;
            if (Is(kTokString))
                keep = !SkipSubProgramForPlatform(m_Renderer, ExpectText(kTokString).c_str());
            ExpectChar('{');
            ParsedSubProgram sub;
            while (ParseSubProgramItem(sub))
            {
            }
            ExpectChar('}');
            if (keep)
                program->push_back(std::move(sub));
        }
        // Messages name the line of the block's closing brace.
        const int line = m_Scanner.Line();
        // The line is taken before this call, since consuming the brace makes the scanner read on
        // to the next token, perhaps on a later line.
        ExpectChar('}');
        // The position in this list is the index into m_Programs and a pass's programs, so the
        // order matters and the list needs an entry for every type below kProgramTypeCount. Index
        // 0 means no match.
        static const char* const kTypes[] = {"", "vp", "fp", "gp", "hp", "dp"};
        int type = 0;
        for (int i = 1; i < kProgramTypeCount; ++i)
            if (typeName == kTypes[i])
                type = i;
        // An unknown type is reported and its block dropped, but the parse goes on because the
        // text itself was well formed.
        if (type == 0)
        {
            m_Errors.Add("Shader program had errors", line, false);
            return;
        }
        // A duplicate is an error, yet the later block still replaces the earlier one. A block
        // whose subprograms were all skipped also occupies its slot and counts as a first one.
        if (m_Programs[type])
            m_Errors.Add(LogFormat("Shader program of type '%s' already exists", typeName.c_str()), line, false);
        m_Programs[type] = std::move(program);
    }

    // Binding indices and counts: a number no int holds (or NaN) is a syntax error.
    int Index()
    {
        const float value = ExpectNumber();
        // Both bounds are powers of two that a float holds exactly, which 2147483647 is not, hence
        // the strict upper comparison. Negative numbers pass, and fractions are cut towards zero:
        // 2.9 gives 2.
        if (!(value >= -2147483648.0f && value < 2147483648.0f))
            Fail();
        return static_cast<int>(value);
    }

    // Tokens are read into locals first and at most one argument of a call does any parsing. C++
    // leaves the evaluation order of function arguments open, so two parsing calls in one argument
    // list could read the source in the wrong order.
    bool ParseSubProgramItem(ParsedSubProgram& sub)
    {
        switch (m_Token.kind)
        {
        case kTokString:
            sub.text = ExpectText(kTokString);
            return true;
        case kTokBind:
        {
            Advance();
            const std::string source = ExpectText(kTokString);
            // No comma stands between source and target here, unlike in a state-level BindChannels
            // block.
            const int target = ExpectValue(kTokChannel);
            BindChannel(sub.channels, GetShaderChannelFromName(source.c_str()), target, false, &m_Errors);
            return true;
        }
        case kTokFloat:
        case kTokScalarInt:
        case kTokScalarBool:
        {
            // Base types are coded 0 for float, 1 for int and 2 for bool. The code is chosen
            // before Advance replaces the token.
            const int baseType = Is(kTokFloat) ? 0 : (Is(kTokScalarInt) ? 1 : 2);
            Advance();
            const int index = Index();
            sub.AddValueBinding(baseType, index, 1, ExpectText(kTokReference));
            return true;
        }
        case kTokVector:
        {
            Advance();
            const int index = Index();
            const std::string name = ExpectText(kTokReference);
            // The column count is optional for float vectors and defaults to 4; int and bool
            // vectors must state theirs.
            const int columns = Is(kTokNumber) ? Index() : 4;
            sub.AddValueBinding(0, index, columns, name);
            return true;
        }
        case kTokVectorInt:
        case kTokVectorBool:
        {
            const int baseType = Is(kTokVectorInt) ? 1 : 2;
            Advance();
            const int index = Index();
            const std::string name = ExpectText(kTokReference);
            sub.AddValueBinding(baseType, index, Index(), name);
            return true;
        }
        case kTokMatrix:
        {
            Advance();
            const int index = Index();
            const std::string name = ExpectText(kTokReference);
            const int rows = Is(kTokNumber) ? Index() : 4;
            sub.AddMatrixBinding(index, name, rows);
            return true;
        }
        case kTokSetTexture:
        {
            Advance();
            if (Is(kTokReference))
            {
                const std::string name = ExpectText(kTokReference);
                const int dimension = ExpectValue(kTokTextureDimension);
                // Without an explicit index, the number of textures bound so far serves as both
                // texture and sampler index: with two already held, the next gets 2 and 2. It
                // follows the count, not the highest index in use.
                const int count = static_cast<int>(sub.textures.size());
                sub.AddTextureBinding(count, name, dimension, count);
                return true;
            }
            const int index = Index();
            const std::string name = ExpectText(kTokReference);
            const int dimension = ExpectValue(kTokTextureDimension);
            // The sampler index equals the texture index unless a further number follows the
            // dimension.
            const int sampler = Is(kTokNumber) ? Index() : index;
            sub.AddTextureBinding(index, name, dimension, sampler);
            return true;
        }
        case kTokKeywords:
        {
            Advance();
            ExpectChar('{');
            std::vector<std::string> names;
            while (Is(kTokString))
                names.push_back(ExpectText(kTokString));
            ExpectChar('}');
            SetKeywordMask(sub, names);
            return true;
        }
        case kTokConstBuffer:
        {
            Advance();
            const std::string name = ExpectText(kTokString);
            sub.AddConstantBuffer(name, Index());
            return true;
        }
        case kTokBindCB:
        {
            Advance();
            const std::string name = ExpectText(kTokString);
            sub.AddConstantBufferBinding(name, Index());
            return true;
        }
        case kTokSetBuffer:
        {
            Advance();
            const int index = Index();
            sub.buffers.push_back({ExpectText(kTokReference), index});
            return true;
        }
        default:
            return false;
        }
    }

    Scanner m_Scanner;
    Token m_Token;
    int m_Renderer;
    ParsedShader& m_Shader;
    ShaderErrors& m_Errors;
    // Grows by one for each open category, subshader, pass or sub-block; the last element is the
    // state that commands change.
    std::vector<ParserPassState> m_States;
    // Holds the programs of the pass being read, by type, until ParsePass moves them out. It lies
    // outside m_States, so Push and Pop do not affect it.
    std::unique_ptr<ParsedProgram> m_Programs[kProgramTypeCount];
    int m_Depth = 0;
};
} // namespace

// The parser lives for this call only. It copies bottomState, so the caller's defaults stay
// unchanged and can serve for further shaders, but it writes straight into shader and errors as it
// goes.
int RunParser(std::string_view source, int rendererType, const ParserPassState& bottomState, ParsedShader& shader,
              ShaderErrors& errors)
{
    Parser parser(source, rendererType, bottomState, shader, errors);
    return parser.Run();
}

} // namespace Orvex::Veltrace
