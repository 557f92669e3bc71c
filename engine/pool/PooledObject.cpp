#include "engine/pool/PooledObject.h"

#include "engine/core/Serialize.h"
