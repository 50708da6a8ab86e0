#pragma once

// The text form the data builder reads and its dump writes:
//
//   # comment
//   file "mainData"
//   object 1 TagManager
//     tags = ["Road", ""]
//     m_SortingLayers[0].name = "Default"
//   object 2 SomeAsset
//     m_Target = ref 1                 # object 1 of this file
//     m_Shared = ref "sharedassets0.assets" 4
//   object 3 Shader
//     m_Script = text "shaders/Error.shader"   # a file's bytes, relative to the description
//   object 4 Mesh
//     generated = "box 1 2 1"          # generated geometry ("plane 10 10" too)
//   object 5 Texture2D
//     m_Width = 2 ...
//     image data = text "pixels.raw"           # byte blocks: bytes, or a list of 0-255
//   object 6 AudioClip
//     m_AudioData = text "click.wav"           # byte arrays too: one element a byte
//
// Fields not named keep the values a freshly reset object has; a field is
// set at most once in an object.

#include "tools/databuilder/FieldWalker.h"

#include <string>
#include <vector>

namespace Orvex
{
struct ObjectDescription
{
    int localID = 0;
    std::string className;
    FieldList fields;
    int line = 0;
};

struct FileDescription
{
    std::string pathName;
    std::vector<ObjectDescription> objects;
};

struct DataDescription
{
    std::vector<FileDescription> files;
};

// False with "line N: ..." in error on malformed text. Files named by text
// values are read relative to folder (the working directory when empty).
bool ParseDataDescription(const std::string& text, DataDescription& out, std::string& error,
                          const std::string& folder = {});
std::string FormatDataDescription(const DataDescription& description);

} // namespace Orvex
