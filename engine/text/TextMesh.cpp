/*
 * Turns a component's text settings into a mesh placed around its game object's origin and hands
 * it to the renderer. Rebuilds go through ApplyToMesh, which fetches a laid-out text from
 * TextMeshGenerator's cache, derives an offset from anchor and alignment and copies the vertices
 * through one matrix. SetupMeshRenderer only passes the mesh on, filled or not, so it can run
 * before the first rebuild. Both reach the renderer through a table of function pointers whose
 * slots may be empty.
 */
#include "engine/text/TextMesh.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/text/BuiltinFont.h"
#include "engine/text/Font.h"
#include "engine/text/TextMeshGenerator.h"

namespace Orvex
{
namespace
{
const TextMeshRendererHooks kNoRendererHooks;
// Never null, so call sites test only the function pointer inside. The table is kept by address
// and has to outlive its use here.
const TextMeshRendererHooks* g_RendererHooks = &kNoRendererHooks;
} // namespace

void SetTextMeshRendererHooks(const TextMeshRendererHooks* hooks)
{
    g_RendererHooks = hooks != nullptr ? hooks : &kNoRendererHooks;
}

TextMesh::TextMesh(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
}

TextMesh::~TextMesh()
{
    // Runs before the members are destroyed, so the hook can still read the mesh.
    if (g_RendererHooks->releaseMesh != nullptr)
        g_RendererHooks->releaseMesh(*this);
}

void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_Alignment = 0;
    m_Anchor = 0;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}

ORVEX_IMPLEMENT_CLASS(TextMesh)

void TextMesh::InitializeClass()
{
    RegisterMessageHandler<TextMesh, &TextMesh::OnDidAddComponent>(kDidAddComponent, kComponentClassID);
}

// The added component may be the renderer this text lacked. It gets the mesh as it stands, without
// a new layout.
void TextMesh::OnDidAddComponent(MessageData&)
{
    SetupMeshRenderer();
}

const TextMeshData& TextMesh::GetMesh()
{
    // Cleared on first use, so a renderer that gets the mesh before any layout finds one empty
    // submesh.
    if (!m_HasMesh)
    {
        m_Mesh.Clear();
        m_HasMesh = true;
    }
    return m_Mesh;
}

Font* TextMesh::GetFont() const
{
    Object* object = InstanceIDToObject(m_Font.GetInstanceID());
    if (object != nullptr && object->IsDerivedFrom(kFontClassID))
        return static_cast<Font*>(object);
    return GetBuiltinFont();
}

void TextMesh::SetupMeshRenderer()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    Component* renderer = gameObject->QueryComponentExactClassID(kMeshRendererClassID);
    if (renderer == nullptr)
        return;
    GetMesh();
    if (g_RendererHooks->setSharedMesh != nullptr)
        g_RendererHooks->setSharedMesh(*renderer, *this);
}

void TextMesh::ApplyToMesh()
{
    GetMesh();
    TextMeshRequest request;
    request.text = UTF16String(m_Text.c_str());
    request.font = GetFont();
    request.anchor = m_Anchor;
    request.alignment = m_Alignment;
    request.wrapWidth = 0.0f;
    request.tabSize = m_TabSize;
    request.lineSpacing = m_LineSpacing;
    request.richText = m_RichText;
    request.pixelCorrect = false;
    request.color = m_Color;
    request.fontSize = m_FontSize;
    request.fontStyle = m_FontStyle;
    const TextMeshGenerator* entry = TextMeshGenerator::Get(request);

    const float w = entry->GetBounds().width;
    const float h = entry->GetBounds().height;
    // The negative width and doubled height turn the anchor into a shift of the text itself: x
    // becomes 0, -w/2 or -w, and y becomes 0, h/2 or h. With w = 10, h = 4 and anchor 4 that gives
    // (-5, 2).
    Vector2f o = entry->GetAnchorOffset(Rectf{0.0f, 0.0f, -w, 2.0f * h});
    // Centred lines lie around x = 0 and right-aligned ones end there, so this first brings their
    // left edge back to 0. In the example, centred lines get x = -5 + 5 = 0 and span -5 to 5.
    if (m_Alignment == 1)
        o.x += w * 0.5f;
    else if (m_Alignment == 2)
        o.x += w;
    const Font* font = entry->GetFont();
    const float s = m_CharacterSize * (font != nullptr ? font->GetPixelScale() : 1.0f);
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(s * o.x, s * o.y, m_OffsetZ));
    // The negative y scale turns the layout's downward y upwards. The example's text then runs
    // from 2s down to -2s.
    matrix.Scale(Vector3f(s, -s, s));
    m_Mesh.CopyTransformed(entry->GetMesh(), matrix);
    // Replaces the untransformed bounds that CopyTransformed has just copied.
    m_Mesh.bounds = TransformAABB(entry->GetMesh().bounds, matrix);
    ++m_RebuildCount;

    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (Component* renderer = gameObject->QueryComponentExactClassID(kMeshRendererClassID))
        if (g_RendererHooks->setSharedMesh != nullptr)
            g_RendererHooks->setSharedMesh(*renderer, *this);
}

void TextMesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
    {
        SetupMeshRenderer();
        ApplyToMesh();
    }
}

void TextMesh::SetText(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    ApplyToMesh();
}

void TextMesh::SetFont(Font* font)
{
    const int id = font != nullptr ? font->GetInstanceID() : 0;
    if (id == m_Font.GetInstanceID())
        return;
    m_Font = font;
    ApplyToMesh();
}

void TextMesh::SetFontSize(int size)
{
    if (size == m_FontSize)
        return;
    m_FontSize = size;
    ApplyToMesh();
}

void TextMesh::SetCharacterSize(float size)
{
    if (size == m_CharacterSize)
        return;
    m_CharacterSize = size;
    // Only the matrix depends on the character size, so the rebuild can reuse a cached layout.
    ApplyToMesh();
}

void TextMesh::SetColor(const ColorRGBA32& color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    ApplyToMesh();
}

// A cached layout is reused as it stands, so new glyph coordinates show up only if the old entries
// were flushed before this call.
void RefreshAllTextMeshes()
{
    if (Object::ClassIDToRTTI(kTextMeshClassID) == nullptr)
        return;
    std::vector<Object*> meshes;
    Object::FindAllDerivedObjectPointers(kTextMeshClassID, &meshes, false);
    for (Object* object : meshes)
        static_cast<TextMesh*>(object)->ApplyToMesh();
}

} // namespace Orvex
