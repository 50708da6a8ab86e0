#pragma once

// The seam through which the renderer batch list reaches the particle code.
// The particles module fills it at its start; until then runs of particle
// renderers are drawn one renderer at a time.

namespace Orvex
{
struct BatchInstance;
class ChannelAssigns;

struct ParticleServices
{
    // Draws a run of two or more batch-list entries of particle renderers.
    void (*batchParticleRenderers)(const BatchInstance* entries, int count, const ChannelAssigns& channels);
};

// Null restores the null services.
void SetParticleServices(const ParticleServices* services);
const ParticleServices& GetParticleServices();

} // namespace Orvex
