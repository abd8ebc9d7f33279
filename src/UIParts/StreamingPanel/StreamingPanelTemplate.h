#pragma once

namespace game {

// Builds the live stream's screen: a frame of read-outs around the stage, which stays visible.
class StreamingPanelTemplate {
public:
    static void Register();
};

}  // namespace game
