#pragma once

// The steps of outline simplification, for the simplifier itself and its
// tests. Indices around a vertex are taken modulo the current count.

#include "engine/sprites/AlphaOutlineGenerator.h"

namespace Orvex
{
struct OutlineSpan
{
    int32_t start;
    int32_t end;
    int32_t farthest; // -1 when the span is empty
    int32_t length;   // forward steps from start to end
};

// The bit-pattern tests that stand for "zero" and "one" in the cost rules.
bool NearZero(float f);
bool NearOne(float f);

void ComputeConvexity(TracedOutline& outline, int index);
void RemovalCost(TracedOutline& outline, int index);
void ExtrusionCost(TracedOutline& outline, int index);
int CheapestVertex(const TracedOutline& outline);
bool CollapseStep(TracedOutline& outline);
// Edges that end at `ignoredVertex` (when not -1) are passed over.
bool SegmentCrossesOutline(const TracedOutline& outline, Vector2f a, Vector2f b, int ignoredVertex = -1);
// Over the initial vertices.
int FarthestVertexFrom(const TracedOutline& outline, int index);
OutlineSpan AnalyseSpan(const TracedOutline& outline, int start, int end);
void ClipOutlineToBounds(TracedOutline& outline);

} // namespace Orvex
