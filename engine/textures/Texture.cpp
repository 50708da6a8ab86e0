/*
 * Keeps the state common to all textures in step with the device and with the material slots that
 * show them. Setters return early on an unchanged value and otherwise go through ApplySettings,
 * which sends the sampler state to the device and then tells the users the mip bias. Users form an
 * unordered array of unowned pointers, each slot storing its own position. The static controls
 * keep their mode and limit in file globals and walk the live textures to put a change into
 * effect.
 */
#include "engine/textures/Texture.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/shaders/ColorSpace.h"

namespace Orvex
{
namespace
{
int g_AnisotropicMode = kAnisotropicEnabled;
int g_MasterTextureLimit = 0;

// The pointers are gathered before the first call, so the function must not destroy textures that
// are still ahead in the list.
template <class Function>
void ForEachLiveTexture(Function function)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kTextureClassID, &objects, false);
    for (Object* object : objects)
    {
        if (object->GetClassID() != kProceduralTextureClassID)
            function(*static_cast<Texture*>(object));
    }
}

} // namespace

// Adds no fields of its own. Texture2D::Transfer writes the settings, usage mode and colour space
// itself, so a field added here would shift the stored data of derived classes.
template <class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Texture)

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    EnsureTextureID();
}

Texture::~Texture()
{
    // Derived overrides are out of reach by now. Texture2D has already released its resources in
    // its own destructor, leaving m_TexID at 0.
    Texture::ReleaseResources();
}

void Texture::EnsureTextureID()
{
    if (m_TexID == 0 && IsGfxDevice())
        m_TexID = GetGfxDevice()->CreateTextureID();
}

bool Texture::ReleaseResources()
{
    if (m_TexID != 0 && IsGfxDevice())
        GetGfxDevice()->FreeTextureID(m_TexID);
    m_TexID = 0;
    // Users outlive the texture, so they are detached here or they would keep a dangling pointer.
    ForgetUsers();
    return true;
}

void Texture::Reset()
{
    Super::Reset();
    m_UsageMode = 0;
    m_ColorSpace = 0;
}

int Texture::GetSRGBFlag() const
{
    // A stored colour space of 1 gives 1 in linear rendering and 0 otherwise.
    return GetActiveColorSpace() == kColorSpaceLinear ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    // GetTextureID is virtual, so a subclass decides which device texture receives the state.
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), GetSRGBFlag());
    NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.filterMode == mode)
        return;
    m_TextureSettings.filterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.wrapMode == mode)
        return;
    m_TextureSettings.wrapMode = mode;
    ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
    if (m_TextureSettings.aniso == level)
        return;
    m_TextureSettings.aniso = level;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.mipBias == bias)
        return;
    m_TextureSettings.mipBias = bias;
    ApplySettings();
}

void Texture::SetUsageMode(int mode)
{
    if (m_UsageMode == mode)
        return;
    m_UsageMode = mode;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void Texture::SetUVScale(float u, float v)
{
    m_UVScaleX = u;
    m_UVScaleY = v;
    NotifyUVScaleChanged();
}

// The slot is not owned: it must stay alive until RemoveUser or ForgetUsers. It must not be
// registered already, because its texture and index are overwritten.
void Texture::AddUser(TextureUser& user)
{
    user.texture = this;
    user.index = static_cast<int>(m_Users.size());
    // Capacity doubles from one: 1, 2, 4, 8, so the fifth user makes room for eight.
    if (m_Users.size() == m_Users.capacity())
        m_Users.reserve(m_Users.empty() ? 1 : m_Users.capacity() * 2);
    m_Users.push_back(&user);
}

// Removes in constant time by moving the last user into the gap. With A, B, C, removing A leaves
// C, B and C gets index 0. A slot not registered here is ignored.
void Texture::RemoveUser(TextureUser& user)
{
    const int index = user.index;
    if (user.texture != this || index < 0 || index >= static_cast<int>(m_Users.size()))
        return;
    TextureUser* last = m_Users.back();
    m_Users[static_cast<size_t>(index)] = last;
    last->index = index;
    m_Users.pop_back();
    // Cleared last: when the user is itself the last entry, the index written above must not
    // survive.
    user.texture = nullptr;
    user.index = -1;
}

void Texture::ForgetUsers()
{
    for (TextureUser* user : m_Users)
    {
        user->texture = nullptr;
        user->index = -1;
    }
    // Swapping with an empty vector also gives back the memory, which clear would keep.
    std::vector<TextureUser*>().swap(m_Users);
}

void Texture::NotifyUVScaleChanged()
{
    // A callback must not add or remove users of this texture, as that would invalidate the loop.
    for (TextureUser* user : m_Users)
    {
        if (user->uvScaleChanged)
            user->uvScaleChanged(*user, m_UVScaleX, m_UVScaleY);
    }
}

void Texture::NotifyMipBiasChanged()
{
    for (TextureUser* user : m_Users)
    {
        if (user->mipBiasChanged)
            user->mipBiasChanged(*user, m_TextureSettings.mipBias);
    }
}

void Texture::SetAnisotropicFiltering(int mode, bool force)
{
    if (mode == g_AnisotropicMode && !force)
        return;
    g_AnisotropicMode = mode;
    // Any value other than disabled or enabled counts as forced, which also raises the lower
    // limit.
    if (mode == kAnisotropicDisabled)
        SetGlobalAnisoLimits(1, 1);
    else if (mode == kAnisotropicEnabled)
        SetGlobalAnisoLimits(1, kForcedMaxAniso);
    else
        SetGlobalAnisoLimits(kForcedMinAniso, kForcedMaxAniso);
    // Unlike the reloads, this includes procedural textures.
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kTextureClassID, &objects, false);
    for (Object* object : objects)
        static_cast<Texture*>(object)->ApplySettings();
}

int Texture::GetAnisotropicFiltering()
{
    return g_AnisotropicMode;
}

void Texture::SetMasterTextureLimit(int limit, bool reloadNow)
{
    if (limit == g_MasterTextureLimit)
        return;
    // Stored before the reload so that uploads asking for the limit get the new one. Without
    // reloadNow, textures already on the device are left as they are.
    g_MasterTextureLimit = limit;
    if (!reloadNow)
        return;
    ForEachLiveTexture(
        [](Texture& texture)
        {
            texture.UnloadFromDevice(false);
            texture.UploadToDevice();
        });
}

int Texture::GetMasterTextureLimit()
{
    return g_MasterTextureLimit;
}

void Texture::ReloadAll(bool unload, bool upload)
{
    ForEachLiveTexture(
        [unload, upload](Texture& texture)
        {
            if (unload)
            {
                texture.UnloadFromDevice(false);
                // Uploading does not bring users back; they have to be added again.
                texture.ForgetUsers();
            }
            if (upload)
                texture.UploadToDevice();
        });
}

} // namespace Orvex
