#pragma once

// Classes and helpers of the asset tests. A global environment registers the
// classes, creates the persistent manager and a temporary data folder (the
// working directory of relative path names) once per process.

#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/GameObject.h"
#include "tests/support/engine/StandInClasses.h"

#include <string>
#include <vector>

namespace Orvex
{
// The asset classes are the shared stand-ins.
namespace assetstest
{
using standin::AssetBundle;
using standin::Font;
using standin::Material;
using standin::Mesh;
using standin::MonoBehaviour;
using standin::Shader;
using standin::Texture2D;

// A scene component holding references, as renderers hold materials.
ORVEX_STAND_IN_CLASS(Holder, Orvex::Component, 205, PPtr<Object> m_Reference;)
} // namespace assetstest

const std::string& TestDataFolder();
// Builds the description and writes its files into the test data folder; fails the test on error.
void WriteTestFiles(const std::string& description);
// The instance ID of an object in a written file (not loaded).
int InstanceIDInFile(const std::string& pathName, int localID);

} // namespace Orvex
