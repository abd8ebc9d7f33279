#pragma once

// The master-data reader's helpers (game::test::Row, DataSetDir, DataSetWith, MessageOf) live with
// the shared game fixture.
#include "support/Game/GameTestFixture.h"
