#pragma once

#include <string>
#include <string_view>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// How a missing image looks: a box in a colour of its own (the same name always gets the same
// colour, neighbours rarely share one) with the image's name written on it.
class PlaceholderArt {
public:
    // A mid-dark, saturated colour on which white text stays readable.
    static Color ColorFor(std::string_view address);
    // The part of the address worth reading: the file name without folders or extension.
    static std::string LabelFor(std::string_view address);
};

}  // namespace game::platform
