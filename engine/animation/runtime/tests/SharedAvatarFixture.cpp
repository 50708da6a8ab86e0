// The hand-built humanoid of the numeric core's tests, compiled into these
// tests as well.
#include "engine/animation/tests/TestAvatar.cpp"
