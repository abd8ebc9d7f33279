#pragma once

namespace game {

// Builds the advice dialog of a stream: the manager's line, three choice rows and a skip button,
// with a waiting page and an outcome page in the same card.
class AdviceChoicePanelTemplate {
public:
    static void Register();
};

}  // namespace game
