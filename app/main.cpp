#include "Platform/Log.h"

int main() {
    game::platform::Log::Info("ruvi starting");
    return 0;
}
