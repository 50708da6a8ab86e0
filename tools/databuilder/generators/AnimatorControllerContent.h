#pragma once

// Animator controller support of the data builder: fills an
// AnimatorController's constant from a generator text of ";"-separated
// commands (one layer, one state machine):
//
//   param <name> <float|int|bool|trigger> [<default>]
//   state <name> <clip>                 a state playing clip number <clip> of m_AnimationClips
//   blend <name> <param> <threshold> <clip> [<threshold> <clip> ...]
//                                       a state blending consecutive clips by a float parameter
//   transition <from> <to> <duration> <if|ifnot|greater|less> <param> [<threshold>]
//
// The first state is the default one; names are hashed into identifiers and
// kept in the table of strings.

#include <string>

namespace Orvex
{
class Object;

// object must be an AnimatorController.
bool FillControllerFromGenerator(Object& object, const std::string& generator, std::string& error);

} // namespace Orvex
