#include "low/internal/Secret.h"
