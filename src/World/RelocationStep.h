#pragma once

// The relocation step is declared with the selection the placement preview reads.
#include "Tilemap/BuildingPreviewSource.h"
