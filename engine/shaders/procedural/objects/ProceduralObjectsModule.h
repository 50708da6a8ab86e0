#pragma once

// Entry of the procedural material and texture objects: hands finished
// images of the generation queue to their textures.

namespace Orvex
{
void StartProceduralObjectsModule();
void ShutdownProceduralObjectsModule();

} // namespace Orvex
