#include "engine/anim/MeshFilter.h"

#include "engine/core/Serialize.h"
