#pragma once

// The component that shows a text in the scene (class 102): keeps the text
// and its settings, asks the text mesh cache for the laid-out text and
// copies it into a mesh of its own, placed by its anchor, scaled by its
// character size and the font's pixel scale, y pointing up. The mesh goes to
// the MeshRenderer (class 23) on the same game object through the renderer
// hooks below, which the mesh and renderer code fills. Rebuilt at awake, by
// setters that change a value and after a font texture rebuild.

#include "engine/base/math/Color.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Component.h"
#include "engine/text/TextMeshData.h"

#include <cstdint>
#include <string>

namespace Orvex
{
class Font;
class TextMesh;
struct MessageData;

struct TextMeshRendererHooks
{
    // Hands the text mesh to the game object's MeshRenderer.
    void (*setSharedMesh)(Component& meshRenderer, TextMesh& textMesh) = nullptr;
    // The text mesh goes: whatever setSharedMesh made for it goes too.
    void (*releaseMesh)(TextMesh& textMesh) = nullptr;
};
// Null restores the null hooks (the mesh is built but not shown).
void SetTextMeshRendererHooks(const TextMeshRendererHooks* hooks);

class TextMesh : public Component
{
    ORVEX_OBJECT_CLASS(TextMesh, Component, kTextMeshClassID)
public:
    TextMesh(MemoryLabel label, ObjectCreationMode mode);
    ~TextMesh() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    static void InitializeClass();

    const TextMeshData& GetMesh();
    Font* GetFont() const;
    void ApplyToMesh();
    void SetupMeshRenderer();
    void OnDidAddComponent(MessageData& data);
    // How many times the mesh was rebuilt (for inspection).
    int GetRebuildCount() const { return m_RebuildCount; }

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    void SetFont(Font* font);
    void SetFontSize(int size);
    void SetCharacterSize(float size);
    void SetColor(const ColorRGBA32& color);
    int GetFontSize() const { return m_FontSize; }
    int GetFontStyle() const { return m_FontStyle; }
    int GetAnchor() const { return m_Anchor; }
    float GetCharacterSize() const { return m_CharacterSize; }
    ColorRGBA32 GetColor() const { return m_Color; }

    // Fields set by loading and reset (and by tests and content).
    void SetAnchor(int anchor) { m_Anchor = static_cast<std::int16_t>(anchor); }
    void SetAlignment(int alignment) { m_Alignment = static_cast<std::int16_t>(alignment); }
    void SetOffsetZ(float z) { m_OffsetZ = z; }
    void SetRichText(bool richText) { m_RichText = richText; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    void SetTabSize(float size) { m_TabSize = size; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }

private:
    std::string m_Text;
    PPtr<Font> m_Font;
    float m_OffsetZ = 0.0f;
    std::int16_t m_Alignment = 0;
    std::int16_t m_Anchor = 0;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_RichText = true;
    TextMeshData m_Mesh;
    bool m_HasMesh = false;
    int m_RebuildCount = 0;
};

// Every TextMesh rebuilds its mesh (after a font texture rebuild).
void RefreshAllTextMeshes();

} // namespace Orvex
