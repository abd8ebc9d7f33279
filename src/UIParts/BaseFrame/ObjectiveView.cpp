/*
 * Writes the objective text into a label held by weak reference; without a live label the text is
 * dropped.
 */
#include "UIParts/BaseFrame/ObjectiveView.h"

#include "Platform/UI/Text.h"

namespace game {

void ObjectiveView::SetObjectiveLabel(platform::Text* label) { _objectiveLabel = platform::RefOf(label); }

void ObjectiveView::DisplayObjectiveText(const std::string& text) {
    if (platform::Text* label = _objectiveLabel.Get()) label->SetText(text);
}

}  // namespace game
