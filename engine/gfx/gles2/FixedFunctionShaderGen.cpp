// GLSL text of the fixed-function programs, generated from a state key.

#include "engine/base/Log.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"

#include <algorithm>
#include <string>

namespace Orvex
{
namespace
{

const char* const kMVP = "glstate_matrix_mvp";
const char* const kModelView = "glstate_matrix_modelview0";
const char* const kInvTransModelView = "glstate_matrix_invtrans_modelview0";

std::string TextureMatrix(int stage)
{
    return "glstate_matrix_texture" + std::to_string(stage);
}

enum Part
{
    kWhole,
    kRGB,
    kAlpha,
};

// Must be true in exactly the cases where the vertex main() text names eyePosition: point and spot
// lights, sphere mapping and cube reflection. kAllDirectional therefore has to agree with
// LightType().
bool NeedsEyePosition(const FixedFunctionStateKey& key)
{
    const bool lighting = (key.flags & FixedFunctionStateKey::kLighting) != 0;
    if (lighting && key.lightCount > 0 && (key.flags & FixedFunctionStateKey::kAllDirectional) == 0)
        return true;
    for (int i = 0; i < key.stageCount; ++i)
        if (key.texGen[i] == kTexGenSphereMap || key.texGen[i] == kTexGenCubeReflect)
            return true;
    return false;
}

bool NeedsInverseTranspose(const FixedFunctionStateKey& key)
{
    for (int i = 0; i < key.stageCount; ++i)
        if (key.texGen[i] == kTexGenSphereMap)
            return true;
    return false;
}

// Returns precision, type and name; the caller appends the stage number. Both generators use it
// because a varying's type has to match across the program. The cube test comes first, so a cube
// stage keeps vec3 whatever its texGen is.
const char* TexCoordVarying(const FixedFunctionStateKey& key, int stage)
{
    if (key.IsCube(stage))
        return "highp vec3 v_texCoord";
    if (key.texGen[stage] == kTexGenObject)
        return "highp vec4 v_texGenObjCoord";
    return "mediump vec2 v_texCoord";
}

// One operand of a combiner; false for an unknown source.
void EmitArgument(std::string& out, int code, int stage, Part part, bool forceAlpha = false)
{
    // The low two bits pick the source, the bits above them the operand. Code 5 is source 1 with
    // operand 1 and gives (texture).aaaa for kWhole; code 12 is source 0 with operand 3 and gives
    // (vec4(1.0) - prev).aaa for kRGB.
    const int source = code & 3;
    const int operand = code >> 2;
    // The brackets make the swizzle apply to the full one-minus expression, not just to its
    // right-hand term.
    out += '(';
    if (operand == 2 || operand == 3)
        out += "vec4(1.0) - ";
    switch (source)
    {
    case 0:
        out += "prev";
        break;
    case 1:
        out += "texture";
        break;
    case 2:
        out += "_glesTextureEnvColor" + std::to_string(stage);
        break;
    default:
        out += "v_color";
        break;
    }
    out += ')';
    // An alpha result is one float whichever operand was chosen; a one-minus prefix is already
    // written and still counts.
    if (forceAlpha || part == kAlpha)
    {
        out += ".a";
        return;
    }
    if (operand > 3)
        return;
    const bool alpha = operand == 1 || operand == 3;
    if (part == kWhole)
        out += alpha ? ".aaaa" : ".rgba";
    else
        out += alpha ? ".aaa" : ".rgb";
}

void EmitUnsupportedSource(std::string& out, int code)
{
    PrintConsole("Error: Unsupported combiner source %d\n", code);
    out += "vec4(1.0)";
}

// Turns a packed word into a GLSL assignment. Its bytes, high to low, are scale, first operand,
// operation and last operand: 0x02010103 with kWhole yields color = (texture).rgba *
// (v_color).rgba * float(2.0). The text relies on the locals prev, texture and color declared by
// the fragment generator.
void EmitCombinerStatement(std::string& out, uint32_t word, int stage, Part part)
{
    const int first = static_cast<int>(word >> 16 & 0xFF);
    const int operation = static_cast<int>(word >> 8 & 0xFF);
    const int last = static_cast<int>(word & 0xFF);
    const int scale = static_cast<int>(word >> 24 & 0xFF);
    const char* type = part == kWhole ? "vec4" : part == kRGB ? "vec3" : "float";

    // Dot products always produce the whole colour.
    if (operation == 6 || operation == 7)
    {
        // A dot product in the alpha word writes nothing, so color.a keeps what the colour
        // statement or the previous stage left there.
        if (part == kAlpha)
            return;
        part = kWhole;
    }
    std::string expression;
    if (operation >= 128)
    {
        // Operations from 128 up hold the formula in the high nibble and a third operand in the
        // low one. For 0xA9 the form is 10 and the nibble 9 is source 1 with bit 3 set, so
        // middleCode is 13 and the result is a0 * (vec4(1.0) - texture).a + a1.
        const int middle = operation & 0xF;
        int form = operation >> 4;
        // The middle source is always read as alpha (or one minus alpha).
        const int middleCode = (middle & 3) | ((middle & 8) != 0 ? 12 : 4);
        if (form == 12)
        {
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
            form = 8;
        }
        std::string a0, a1, a2;
        EmitArgument(a0, first, stage, part);
        EmitArgument(a1, last, stage, part);
        // Forcing alpha makes this a float, which GLSL accepts as a factor or mix() weight for
        // vec4, vec3 and float alike.
        EmitArgument(a2, middleCode, stage, part, true);
        if (form == 10)
            expression = "(" + a0 + " * " + a2 + " + " + a1 + ")";
        else if (form == 14)
            expression = "(" + a0 + " * " + a2 + " - " + a1 + ")";
        else
            expression = "mix(" + a1 + ", " + a0 + ", " + a2 + ")";
    }
    else
    {
        std::string a0, a1;
        EmitArgument(a0, first, stage, part);
        EmitArgument(a1, last, stage, part);
        switch (operation)
        {
        case 0:
            expression = a0;
            break;
        case 1:
            expression = a0 + " * " + a1;
            break;
        case 2:
            // Sums and differences are bracketed because a scale may be appended after the
            // expression and must multiply all of it.
            expression = "(" + a0 + " + " + a1 + ")";
            break;
        case 3:
            // The bias takes the statement's own type so that its size matches the operands, as in
            // vec3(0.5) for kRGB.
            expression = "(" + a0 + " + " + a1 + " - " + type + "(0.5)" + ")";
            break;
        case 4:
            expression = "(" + a0 + " - " + a1 + ")";
            break;
        case 5:
        {
            // The simple form has no middle source to interpolate by.
            std::string a2;
            EmitUnsupportedSource(a2, operation);
            expression = "mix(" + a1 + ", " + a0 + ", " + a2 + ")";
            break;
        }
        case 6:
        case 7:
        {
            // The operands are emitted again as rgb because a0 and a1 were built for the whole
            // colour. The factor 4 stands for doubling both vectors after centring them: (1, 0.5,
            // 0.5) with itself gives 4 * 0.25 = 1. Operation 6 keeps the first operand's alpha,
            // while 7 spreads the dot product over alpha too.
            std::string a0rgb, a1rgb, a0a;
            EmitArgument(a0rgb, first, stage, kRGB);
            EmitArgument(a1rgb, last, stage, kRGB);
            EmitArgument(a0a, first, stage, kAlpha);
            if (operation == 6)
                expression = std::string("vec4") + "(vec3(4.0 * dot(" + a0rgb + " - vec3(0.5), " + a1rgb +
                             " - vec3(0.5))), " + a0a + ")";
            else
                expression = std::string("vec4") + "(4.0 * dot(" + a0rgb + " - vec3(0.5), " + a1rgb + " - vec3(0.5)))";
            break;
        }
        default:
            ErrorStringFormat("Error: Unsupported combiner operation %d\n", operation);
            expression = std::string(type) + "(1.0)";
            break;
        }
    }
    out += "        color";
    out += part == kWhole ? "" : part == kRGB ? ".rgb" : ".a";
    out += " = ";
    out += expression;
    if (scale != 1)
        out += " * float(" + std::to_string(scale) + ".0)";
    out += ";\n";
}

// One row per light, with colour, position, spot direction and attenuation as columns; the vertex
// main() picks them by fixed index.
const char* kLightNames[4][4] = {
    {"orvex_LightColor0", "orvex_LightPosition0", "orvex_SpotDirection0", "orvex_LightAtten0"},
    {"orvex_LightColor1", "orvex_LightPosition1", "orvex_SpotDirection1", "orvex_LightAtten1"},
    {"orvex_LightColor2", "orvex_LightPosition2", "orvex_SpotDirection2", "orvex_LightAtten2"},
    {"orvex_LightColor3", "orvex_LightPosition3", "orvex_SpotDirection3", "orvex_LightAtten3"},
};

} // namespace

// Replaces the contents of out. The varyings and the conditions that guard them have to match
// GenerateFixedFunctionFragmentShader for the same key and version, or the program will not link.
// uniformBuffers needs a glslVersion of 300 or more, since GLSL ES 1.00 has no uniform blocks.
void GenerateFixedFunctionVertexShader(std::string& out, const FixedFunctionStateKey& key, int glslVersion,
                                       bool uniformBuffers)
{
    const bool es3 = glslVersion > 299;
    const std::string V = es3 ? "out " : "varying ";
    const std::string A = es3 ? "in " : "attribute ";
    const bool U = uniformBuffers;
    const std::string P = U ? " " : "uniform ";
    const bool lighting = (key.flags & FixedFunctionStateKey::kLighting) != 0;
    const bool eyePosition = NeedsEyePosition(key);
    const bool inverseTranspose = NeedsInverseTranspose(key);
    const bool colorMaterialAD = (key.flags & FixedFunctionStateKey::kColorMaterialAmbientDiffuse) != 0;
    // Pasted into computeLighting as well as main(); vertexColor works in both, being a parameter
    // of the first and a local of the second.
    const std::string D = colorMaterialAD ? "vertexColor" : "_glesFrontMaterial.diffuse";
    out.clear();

    if (es3)
        out += "#version " + std::to_string(glslVersion) + " es\n";
    if (U)
        out += "uniform _ffTransform {\n";
    out += "    " + P + "highp mat4 " + kMVP + ";\n";
    if (eyePosition)
        out += "    " + P + "highp mat4 " + kModelView + ";\n";
    if (inverseTranspose)
        out += "    " + P + "highp mat4 " + kInvTransModelView + ";\n";
    if (U)
        out += "};\n";

    out += A + "highp vec4 _glesVertex;\n";
    out += A + "mediump vec3 _glesNormal;\n";
    if (key.flags & FixedFunctionStateKey::kNoVertexColor)
        out += "uniform lowp vec4 _glesFFColor;\n";
    else
        out += A + "lowp vec4 _glesColor;\n";
    out += V + "lowp vec4 v_color;\n";

    if (key.fogMode > 0)
    {
        out += "uniform highp vec4 _glesFogParams;\n";
        out += "uniform lowp vec4 _glesFogColor;\n";
        out += V + "lowp vec4 _glesFogColorPreMul;\n";
        out += V + "lowp vec4 _glesFogVar;\n";
    }

    // Tracks whether a matrix is needed, because a uniform block without members is not legal
    // GLSL. UsesMatrix() has to hold for cube, sphere map and object stages, since main() uses
    // their texture matrix without asking again.
    bool anyMatrix = false;
    for (int j = 0; j < key.stageCount; ++j)
    {
        out += A + (key.UsesMatrix(j) ? "highp" : "mediump") + " vec4 _glesMultiTexCoord" + std::to_string(j) + ";\n";
        out += V + TexCoordVarying(key, j) + std::to_string(j) + ";\n";
        anyMatrix = anyMatrix || key.UsesMatrix(j);
    }
    if (anyMatrix)
    {
        if (U)
            out += "uniform _ffUVTransform {\n";
        for (int j = 0; j < key.stageCount; ++j)
            if (key.UsesMatrix(j))
                out += P + "highp mat4 " + TextureMatrix(j) + ";\n";
        if (U)
            out += "};\n";
    }

    if (lighting)
    {
        out += "struct LightModelParameters {\n    vec4 ambient;\n};\n";
        out += "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n"
               "    vec4 specular;\n    float shininess;\n};\n";
        out += "uniform LightModelParameters _glesLightModel;\n";
        out += "uniform MaterialParameters _glesFrontMaterial;\n";
        if (key.lightCount > 0)
        {
            out += "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n    vec3 spotDirection;\n"
                   "    vec4 atten;\n};\n";
            out += "uniform vec4 glstate_lightmodel_ambient;\n";
            for (const auto& names : kLightNames)
                for (const char* name : names)
                    out += std::string("uniform vec4 ") + name + ";\n";
            out += "uniform mat3 _glesNormalMatrix;\n";
            // Scaling by both w values lets one formula serve positions and directions: with to.w
            // of 0 and from.w of 1 it returns to.xyz unchanged.
            out += "\nvec3 direction(vec4 from, vec4 to)\n{\n    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
            out += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
                   "vertexColor)\n{\n    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
                   "    vec3 color = NdotL * " +
                   D + ".rgb * light.diffuse.rgb;\n";
            // The highlight assumes a fixed view direction of (0, 0, 1) in eye space, and the
            // NdotL test keeps it off surfaces that face away from the light.
            if (key.flags & FixedFunctionStateKey::kSpecular)
                out += "    if (NdotL > 0.0)\n    {\n        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
                       "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                       "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
                       "light.diffuse.rgb;\n    }\n";
            out += "    return color;\n}\n";
            // The position is used as the direction without normalizing, so it has to arrive as a
            // unit vector pointing towards the light.
            out += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n{\n"
                   "    vec3 dirToLight = light.position.xyz;\n"
                   "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
            // Shared by point and spot lights. The squared distance is taken before dirToLight is
            // normalized because attenuation needs it: atten.z of 0.25 at distance 2 gives 1 / (1
            // + 1) = 0.5.
            const std::string pointBody = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                                          "    float distSqr = dot(dirToLight, dirToLight);\n"
                                          "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                          "    dirToLight *= inversesqrt(distSqr);\n";
            out += "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                   "vertexColor)\n{\n" +
                   pointBody +
                   "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
            // The cone edge fades with the cosine: for atten.x 0.8 and atten.y 10, a rho of 0.85
            // gives 0.5 and 0.9 gives full light. rho peaks when dirToLight lines up with
            // spotDirection, so that vector points back towards the light.
            out += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                   "vertexColor)\n{\n" +
                   pointBody +
                   "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
                   "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
                   "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
                   "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
                   "1.0);\n}\n";
        }
    }

    out += "\nvoid main()\n{\n";
    // Written before anything else because the fog code further down reads gl_Position.z.
    out += std::string("    gl_Position = ") + kMVP + " * _glesVertex;\n";
    if (key.flags & FixedFunctionStateKey::kPoints)
        out += "    gl_PointSize = 1.0;\n";
    if (key.flags & FixedFunctionStateKey::kNoVertexColor)
        out += "    vec4 vertexColor = _glesFFColor;\n";
    else
        out += "    vec4 vertexColor = _glesColor;\n";
    if (eyePosition)
        out += std::string("    highp vec4 eyePosition  = ") + kModelView + " * _glesVertex;\n";

    const std::string C = " * _glesMultiTexCoord";
    // Cube is tested first, as in TexCoordVarying. For a sphere map, a reflection of (0, 0, 1)
    // becomes (0, 0, 2), m is 0.25 and the coordinate lands on the centre, (0.5, 0.5). Object
    // coordinates keep four components for a division per fragment, whereas projected matrix
    // stages divide by w here, per vertex.
    for (int j = 0; j < key.stageCount; ++j)
    {
        const std::string n = std::to_string(j);
        if (key.IsCube(j))
        {
            out += "    v_texCoord" + n + " = vec3(" + TextureMatrix(j) + C + n + ");\n";
            // The transformed coordinate serves as the normal, and reflect() expects unit length,
            // so the attribute and texture matrix together have to deliver that.
            if (key.texGen[j] == kTexGenCubeReflect)
                out += "{\n    vec3 n = v_texCoord" + n + ".xyz;\n    v_texCoord" + n +
                       " = reflect(eyePosition.xyz * eyePosition.w, n);\n}\n";
        }
        else if (key.texGen[j] == kTexGenSphereMap)
            out += std::string("{\n    vec3 n = vec3(") + kInvTransModelView + C + n +
                   ");\n    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n"
                   "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
                   "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n    v_texCoord" +
                   n + " = vec2(" + TextureMatrix(j) + " * vec4(texCoord, 0,0));\n}\n";
        else if (key.texGen[j] == kTexGenObject)
            out += "    v_texGenObjCoord" + n + " = (" + TextureMatrix(j) + C + n + ").xyzw;\n";
        else if (key.UsesMatrix(j))
            out += "    vec4 tmpTexCoord" + n + " = (" + TextureMatrix(j) + C + n + ").xyzw;\n    v_texCoord" + n +
                   " = tmpTexCoord" + n + (key.Projected(j) ? ".xy / tmpTexCoord" + n + ".w;\n" : ".xy;\n");
        else
            out += "    v_texCoord" + n + " = _glesMultiTexCoord" + n + ".xy;\n";
    }

    // Needs _patchFog declared in the text before it. Alpha is reset to 1 so that fog leaves the
    // output alpha alone.
    const std::string fogVar = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    // fogMode has to stay within 0 to 3, because a higher value declares _glesFogVar but never
    // sets it. Mode 3 squares the scaled depth, so 2 becomes 4 and the factor is exp2(-4) =
    // 0.0625; mode 1 is linear in depth.
    if (key.fogMode == 3)
        out += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n    _patchFog = _patchFog * _patchFog;\n" +
               fogVar;
    else if (key.fogMode == 2)
        out += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n" + fogVar;
    else if (key.fogMode == 1)
        out += "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
               "_glesFogVar.a = 1.0;\n";
    // Doing this part per vertex leaves one multiply and one add per fragment. Its alpha is 0,
    // since the factor's alpha is 1.
    if (key.fogMode > 0)
        out += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";

    if (!lighting)
        out += "    v_color = vertexColor;\n";
    else
    {
        const std::string E =
            (key.flags & FixedFunctionStateKey::kColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission";
        const std::string M = colorMaterialAD ? "vertexColor" : "_glesFrontMaterial.ambient";
        out += "    vec3 color        = " + E + ".rgb + " + M + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0)
        {
            out += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            // The cap of 4 matches the rows of kLightNames; lights beyond it are ignored.
            for (int i = 0; i < std::min<int>(key.lightCount, 4); ++i)
            {
                const std::string n = std::to_string(i);
                out += "    LightSourceParameters light" + n + ";\n";
                out += "    light" + n + ".diffuse = " + kLightNames[i][0] + ";\n";
                out += "    light" + n + ".position = " + kLightNames[i][1] + ";\n";
                out += "    light" + n + ".spotDirection = " + kLightNames[i][2] + ".xyz;\n";
                out += "    light" + n + ".atten = " + kLightNames[i][3] + ";\n";
                switch (key.LightType(i))
                {
                case kLightSpot:
                    out += "    color += computeSpotLight(light" + n + ", eyePosition, eyeNormal, vertexColor);\n";
                    break;
                case kLightDirectional:
                    out += "    color += computeDirLight(light" + n + ", eyeNormal, vertexColor);\n";
                    break;
                default:
                    out += "    color += computePointLight(light" + n + ", eyePosition, eyeNormal, vertexColor);\n";
                    break;
                }
            }
        }
        out += "    float alpha = " + D + ".a;\n";
        out += "    v_color = vec4(color, alpha);\n";
    }
    out += "}\n";
}

// Stages run in order, each starting from the colour the previous one left, followed by fog and
// the alpha test. GLSL ES gives fragment shaders no default float precision, so each float or
// vector declared in this text must state its own.
void GenerateFixedFunctionFragmentShader(std::string& out, const FixedFunctionStateKey& key, int glslVersion)
{
    const bool es3 = glslVersion > 299;
    const std::string V = es3 ? "in " : "varying ";
    const char* O = es3 ? "_glesFragColor" : "gl_FragColor";
    out.clear();
    if (es3)
        out += "#version " + std::to_string(glslVersion) + " es\n";
    out += V + "lowp vec4 v_color;\n";
    if (key.alphaFunc != 0)
        out += "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
    {
        out += V + "lowp vec4 _glesFogColorPreMul;\n";
        out += V + "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < key.stageCount; ++i)
    {
        const std::string n = std::to_string(i);
        out += V + TexCoordVarying(key, i) + n + ";\n";
        out += (key.IsCube(i) ? "uniform samplerCube u_sampler" : "uniform sampler2D u_sampler") + n + ";\n";
        out += "uniform lowp vec4 _glesTextureEnvColor" + n + ";\n";
    }
    if (es3)
        out += "out lowp vec4 _glesFragColor;\n";

    out += "\nvoid main()\n{\n    lowp vec4 color = v_color;\n";
    // Object coordinates arrive undivided, so they are divided by w here into a local with the
    // name the sampling text expects. Cube stages are excluded because their varying already has
    // that name.
    for (int i = 0; i < key.stageCount; ++i)
        if (!key.IsCube(i) && key.texGen[i] == kTexGenObject)
        {
            const std::string n = std::to_string(i);
            out += "\thighp vec2 v_texCoord" + n + " = v_texGenObjCoord" + n + ".xy / v_texGenObjCoord" + n + ".w;\n";
        }
    for (int j = 0; j < key.stageCount; ++j)
    {
        const std::string n = std::to_string(j);
        out += "    {\n        /* Combiner " + n + " */\n";
        // The local may share its name with the ES 3 function texture() because a GLSL variable
        // enters scope only after its initializer.
        out += std::string("        lowp vec4 texture = ") +
               (es3             ? "texture"
                : key.IsCube(j) ? "textureCube"
                                : "texture2D") +
               "(u_sampler" + n + ", v_texCoord" + n + ");\n";
        // A copy, so that the alpha statement of a split pair still sees the incoming colour after
        // the rgb statement has changed color.
        out += std::string("        lowp vec4 prev = ") + (j > 0 ? "color" : "v_color") + ";\n";
        if (key.colorCombiner[j] != key.alphaCombiner[j])
        {
            // Colour goes first: a dot product there writes all four components, and the alpha
            // statement then replaces the alpha.
            EmitCombinerStatement(out, key.colorCombiner[j], j, kRGB);
            EmitCombinerStatement(out, key.alphaCombiner[j], j, kAlpha);
        }
        else
            EmitCombinerStatement(out, key.colorCombiner[j], j, kWhole);
        out += "    }\n";
    }
    out +=
        std::string("    ") + O + (key.fogMode > 0 ? " = color * _glesFogVar + _glesFogColorPreMul;\n" : " = color;\n");
    if (key.alphaFunc != 0 && key.alphaFunc != kFuncAlways)
    {
        // Holds the opposite of each pass test, because a match discards: alphaFunc 5 emits <=, so
        // only alphas above the reference survive.
        static const char* const kFails[] = {"", "", ">=", "!=", ">", "<=", "==", "<"};
        if (key.alphaFunc == kFuncNever)
            out += "        discard;\n";
        else if (key.alphaFunc < 8)
            out += std::string("    if (color.a ") + kFails[key.alphaFunc] +
                   "_glesAlphaTestReference)\n        discard;\n";
    }
    out += "}\n";
}

} // namespace Orvex
