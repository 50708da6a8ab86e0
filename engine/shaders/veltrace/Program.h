#pragma once

// A GPU program of a pass (vertex, fragment ...): its compiled variants, one
// per keyword combination of the source, and the choice of the variant that
// best matches the active keywords (cached per keyword set).

#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/ShaderErrors.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex::Veltrace
{
// One compiled variant: its parameters, channels and device program.
struct SubProgram
{
    std::unique_ptr<GpuProgramParameters> parameters;
    ChannelAssigns channels;
    GpuProgram* program = nullptr; // owned; given back through the device

    // The device creates the program from the text; its messages go to errors.
    SubProgram(const ParsedSubProgram& parsed, ShaderErrors& errors, PropertyUsage* usage);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;
    bool IsSupported() const { return program != nullptr && program->IsSupported(); }
};

class Program
{
public:
    Program(int initialCapacity, int programType);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Destroys the program with the last reference.
    void Release();
    int RefCount() const { return m_RefCount.load(); }

    // Keeps the variant when its device program runs (or any program is
    // accepted); else marks the program as having had an unsupported one.
    void AddVariant(std::unique_ptr<SubProgram> variant, uint64_t keywordMask);
    // Best match: +1 per shared keyword, -16 per keyword the variant has
    // but the request lacks; the earlier variant wins ties.
    SubProgram* FindVariant(uint64_t keywordMask);
    bool IsValid() const { return (m_HasVariants || m_FixedProgramID != -1) && !m_HadUnsupportedVariant; }
    bool UsesShadowKeywords();
    uint32_t ChannelsRead();

    void SetFixedProgramID(int id) { m_FixedProgramID = id; }
    int GetFixedProgramID() const { return m_FixedProgramID; }
    int GetType() const { return m_Type; }
    size_t VariantCount() const { return m_Variants.size(); }
    SubProgram* Variant(size_t i) const { return m_Variants[i].get(); }
    uint64_t VariantMask(size_t i) const { return m_Masks[i]; }
    // How often a keyword set was scored (not served from the cache).
    int ScoringCount() const { return m_Scorings; }

private:
    std::vector<std::unique_ptr<SubProgram>> m_Variants;
    std::vector<uint64_t> m_Masks;
    std::unordered_map<uint64_t, SubProgram*> m_Cache;
    int32_t m_FixedProgramID = -1;
    int32_t m_Type;
    bool m_HasVariants = false;
    bool m_HadUnsupportedVariant = false;
    bool m_UsesShadowKeywords = false;
    int m_Scorings = 0;
    std::atomic<int> m_RefCount{1};
};

} // namespace Orvex::Veltrace
