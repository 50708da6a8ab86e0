#pragma once

// Animation clip support of the data builder: fills an AnimationClip from a
// generator text of ";"-separated commands, so content can describe simple
// animations without authoring files:
//
//   curve <path> <property> <time> <value> [<time> <value> ...]
//       a float curve set as a script would (SetCurve on a Transform
//       property such as "localPosition.y"), keys with smoothed tangents
//   spin <path> <x|y|z> <seconds per turn>
//       a rotation curve turning once around the axis
//   swing <path> <x|y|z> <degrees> <period> [<phase> [<offset degrees>]]
//       a rotation swinging to and fro around the axis:
//       offset + degrees * sin(2 pi (t / period + phase)), over one period
//   wrap <mode>          the clip's wrap mode (1 once, 2 loop, 4 ping-pong, 8 clamp forever)
//   compressed           store the rotation curves compressed
//   generic              make it an Animator clip: the position and rotation
//                        curves sampled at 30 frames a second with generic
//                        bindings to their paths (looping with wrap 2)

#include <string>

namespace Orvex
{
class AnimationClip;

bool FillClipFromGenerator(AnimationClip& clip, const std::string& generator, std::string& error);

} // namespace Orvex
