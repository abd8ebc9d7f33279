/*
 * Ties the element to the rebuilder's registry, so its sizes count in queries only between enable
 * and disable, and reports later changes.
 */
#include "Platform/UI/LayoutElement.h"

#include "Platform/UI/LayoutRebuilder.h"

namespace game::platform {

void LayoutElement::OnEnable() { LayoutRebuilder::RegisterElement(GetGameObject(), this); }
void LayoutElement::OnDisable() { LayoutRebuilder::UnregisterElement(GetGameObject(), this); }
void LayoutElement::Changed() { LayoutRebuilder::MarkElementChanged(GetGameObject()); }

}  // namespace game::platform
