#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

namespace Orvex
{
class GpuProgramParameters;
struct PropertyUsage;

// What a linked program's uniform queries answered, in the order they are
// added to a program's parameters. Every user of a shared GL program gets the
// same answers, so the driver is asked once per program rather than once per
// shader asset that carries the same text.
struct GlslUniformTable
{
    struct Block
    {
        std::string name;
        int size = 0;
        int index = 0;
    };
    struct Entry
    {
        bool wholeArray = false; // the array as one float array, after its elements
        GLenum type = 0;
        std::string name;
        int location = -1;
        int constantBuffer = -1;
        int rows = 1;
        int columns = 1;
        int size = 1;
    };
    bool queriedBlocks = false; // the device has uniform buffers
    std::vector<Block> blocks;
    std::vector<Entry> entries;
};

// Asks the driver; the program's blocks are bound to the slots of their indices.
GlslUniformTable QueryGlslUniforms(GLuint program);
// Adds the table's parameters. With `setSamplerUnits` the current program's
// samplers are pointed at their units; a program already set up by the same
// table needs no GL call.
void ApplyGlslUniforms(const GlslUniformTable& table, GpuProgramParameters& params, PropertyUsage* usage,
                       bool assignSamplers, bool setSamplerUnits);

} // namespace Orvex
